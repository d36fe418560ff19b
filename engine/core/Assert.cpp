/*
 * Prints a failed assertion to stderr, then aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace jobsite {

void assertFailed(const char* expr, std::string_view message, const char* file, int line) {
    // The precision bounds the print, since a string_view need not end in NUL.
    std::fprintf(stderr, "assertion failed: %s: %.*s (%s:%d)\n", expr,
                 static_cast<int>(message.size()), message.data(), file, line);
    std::abort();
}

} // namespace jobsite

#pragma once
// Programmer errors: checked in every build we test with; a failure aborts with the message.
#include <string_view>

namespace jobsite {
[[noreturn]] void assertFailed(const char* expr, std::string_view message, const char* file,
                               int line);
}

#define JOBSITE_ASSERT(expr, message)                                                              \
    do {                                                                                           \
        if (!(expr)) {                                                                             \
            ::jobsite::assertFailed(#expr, (message), __FILE__, __LINE__);                         \
        }                                                                                          \
    } while (false)

/*
 * Returns the build's version and release date macros, each falling back to its own default when
 * undefined.
 */
#include "engine/runtime/Version.h"

#ifndef JOBSITE_VERSION
#define JOBSITE_VERSION "0.0.0"
#endif
#ifndef JOBSITE_RELEASE_DATE
#define JOBSITE_RELEASE_DATE "1970-01-01"
#endif

namespace jobsite {

const char* gameVersion() {
    return JOBSITE_VERSION;
}

const char* gameReleaseDate() {
    return JOBSITE_RELEASE_DATE;
}

} // namespace jobsite

/*
 * Returns the build's version string, or "0.0.0" when none is defined.
 */
#include "engine/runtime/Version.h"

#ifndef JOBSITE_VERSION
#define JOBSITE_VERSION "0.0.0"
#endif

namespace jobsite {

const char* gameVersion() {
    return JOBSITE_VERSION;
}

} // namespace jobsite

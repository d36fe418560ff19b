/*
 * Holds the one out-of-line throw behind the checked access of Ref<T>.
 */
#include "engine/scene/Ref.h"

namespace jobsite {

void RefBase::throwMissing(const char* what) {
    throw MissingReference(what);
}

} // namespace jobsite

/*
 * Passes a press of the close button on to the callback set on it, and ignores it when none is.
 */
#include "engine/ads/HouseAdControl.h"

#include "engine/scene/TypeRegistry.h"

namespace jobsite {

void HouseAdControl::Close() {
    if (onClose) {
        onClose();
    }
}

void HouseAdControl::describe(Describe& d) {
    d.handler("Close", &HouseAdControl::Close);
}

void registerAdTypes() {
    TypeRegistry::add<HouseAdControl>("HouseAdControl");
}

} // namespace jobsite

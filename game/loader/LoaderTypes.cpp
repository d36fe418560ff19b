/*
 * Ties each loader behaviour class to the name under which content asks for it.
 */
#include "game/loader/LoaderTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/loader/BucketScoop.h"
#include "game/loader/FrontArrow.h"
#include "game/loader/FrontBucket.h"
#include "game/loader/FrontLift.h"
#include "game/loader/LoaderDrive.h"
#include "game/loader/LoaderPower.h"
#include "game/loader/LoaderVehicle.h"
#include "game/loader/RearArron.h"
#include "game/loader/Ticks.h"

namespace jobsite::game {

void registerLoaderTypes() {
    // The names must match those used in content, so renaming a class must leave its string alone.
    // KeyedJoint has no entry, being only the shared base of FrontBucket and Ticks.
    TypeRegistry::add<FrontArrow>("FrontArrow");
    TypeRegistry::add<BucketScoop>("BucketScoop");
    TypeRegistry::add<RearArron>("RearArron");
    TypeRegistry::add<FrontBucket>("FrontBucket");
    TypeRegistry::add<Ticks>("Ticks");
    TypeRegistry::add<FrontLift>("FrontLift");
    TypeRegistry::add<LoaderDrive>("LoaderDrive");
    TypeRegistry::add<LoaderPower>("LoaderPower");
    TypeRegistry::add<LoaderVehicle>("LoaderVehicle");
}

} // namespace jobsite::game

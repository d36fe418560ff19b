/*
 * Names the bucket's own fields for content around the shared ones and offers the two turn
 * directions as plain calls; KeyedJoint does the moving.
 */
#include "game/loader/FrontBucket.h"

#include "engine/scene/Transform.h"
#include "game/loader/RearArron.h"

namespace jobsite::game {

void FrontBucket::describe(Describe& d) {
    d.field("Pis1T", Pis1T);
    d.field("Pis2T", Pis2T);
    describeShared(d);
    d.field("target", target);
    d.field("myRotAxis", myRotAxis);
    d.field("soundT", soundT);
}

void FrontBucket::Frontbucketfor() {
    turn(1);
}

void FrontBucket::Frontbucketrea() {
    turn(-1);
}

} // namespace jobsite::game

#include "game/loader/FrontArrow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/loader/LoaderMotion.h"
#include "game/options/KeyBindings.h"

#include <utility>

namespace jobsite::game {

namespace {

// The candidate must stay within [min, max]; a refused step leaves the angle short of the limit.
bool withinLimits(float candidate, float min, float max) {
    return !(candidate < min || candidate > max);
}

} // namespace

void FrontArrow::describe(Describe& d) {
    d.field("KeyFOR1", KeyFOR1);
    d.field("KeyAB1", KeyAB1);
    d.field("KeyBAK1", KeyBAK1);
    d.field("KeyFOR2", KeyFOR2);
    d.field("KeyAB2", KeyAB2);
    d.field("KeyBAK2", KeyBAK2);
    d.field("arm", arm);
    d.field("plate", plate);
    d.field("Det", Det);
    d.field("armRot", armRot);
    d.field("plateRot", plateRot);
    d.field("DetRot", DetRot);
    d.field("armSpeed", armSpeed);
    d.field("plateSpeed", plateSpeed);
    d.field("minArmAngle", minArmAngle);
    d.field("maxArmAngle", maxArmAngle);
    d.field("minPlateAngle", minPlateAngle);
    d.field("maxPlateAngle", maxPlateAngle);
    d.field("Pis1T", Pis1T);
    d.field("Pis2T", Pis2T);
    d.field("Pis1J", Pis1J);
    d.field("Pis2J", Pis2J);
    d.field("Pis1H", Pis1H);
    d.field("Pis2H", Pis2H);
    d.field("Pis1K", Pis1K);
    d.field("Pis2K", Pis2K);
    d.field("Pis1C", Pis1C);
    d.field("Pis2C", Pis2C);
    d.field("audioF", audioF);
    d.field("pressing", pressing);
    d.field("presiki", presiki);
    d.field("kova", kova);
    d.field("kovaa", kovaa);

    d.handler("indirbuton", &FrontArrow::indirbuton);
    d.handler("indirbutondur", &FrontArrow::indirbutondur);
    d.handler("kaldirbuton", &FrontArrow::kaldirbuton);
    d.handler("kaldirbutondur", &FrontArrow::kaldirbutondur);
    d.handler("butononkovakaldir", &FrontArrow::butononkovakaldir);
    d.handler("butononkovakaldirdur", &FrontArrow::butononkovakaldirdur);
    d.handler("butononkovaindir", &FrontArrow::butononkovaindir);
    d.handler("butononkovaindirdur", &FrontArrow::butononkovaindirdur);
}

void FrontArrow::awake() {
    KeyBindings::applyStored(*this, KeyBindings::kLoader);
}

void FrontArrow::start() {
    DetRot = Det->localEulerAngles();
    audioF = loader::ownWorkSound(*this, "FrontArrow");
}

// Buttons run before the limits are put in order, so on the first frame a button step still
// meets limits as content gave them.
void FrontArrow::update() {
    if (pressing) {
        indir();
    }
    if (presiki) {
        kaldir();
    }
    if (kova) {
        kovaindir();
    }
    if (kovaa) {
        kovakaldir();
    }
    if (minArmAngle > maxArmAngle) {
        std::swap(minArmAngle, maxArmAngle);
    }
    if (minPlateAngle > maxPlateAngle) {
        std::swap(minPlateAngle, maxPlateAngle);
    }

    // Within a group the back key is tried only when the forward step was not taken.
    bool taken = Input::getKey(KeyAB1) && Input::getKey(KeyFOR1) && kovaindir();
    if (!taken && Input::getKey(KeyAB1) && Input::getKey(KeyBAK1)) {
        kovakaldir();
    }
    taken = Input::getKey(KeyAB2) && Input::getKey(KeyFOR2) && indir();
    if (!taken && Input::getKey(KeyAB2) && Input::getKey(KeyBAK2)) {
        kaldir();
    }
    // Only a direction key coming up calms the engine; the hold keys and buttons do not.
    if (Input::getKeyUp(KeyFOR1) || Input::getKeyUp(KeyBAK1) || Input::getKeyUp(KeyFOR2) ||
        Input::getKeyUp(KeyBAK2)) {
        loader::setPitch(audioF, loader::kRestPitch);
    }

    arm->setLocalEulerAngles(armRot);
    plate->setLocalEulerAngles(plateRot);
    Det->setLocalEulerAngles(DetRot);
}

void FrontArrow::lateUpdate() {
    loader::aimRamPair(Pis1T, Pis2T);
    loader::aimRamPair(Pis1J, Pis2J);
    loader::aimRamPair(Pis1H, Pis2H);
    loader::aimRamPair(Pis1K, Pis2K);
    loader::aimRamPair(Pis1C, Pis2C);
}

bool FrontArrow::indir() {
    return plateStep(1);
}

bool FrontArrow::kaldir() {
    return plateStep(-1);
}

bool FrontArrow::kovaindir() {
    return armStep(1);
}

bool FrontArrow::kovakaldir() {
    return armStep(-1);
}

bool FrontArrow::plateStep(float sign) {
    const float candidate = plateRot.x + sign * plateSpeed * Time::deltaTime();
    if (!withinLimits(candidate, minPlateAngle, maxPlateAngle)) {
        return false;
    }
    plateRot.x = candidate;
    loader::setPitch(audioF, loader::kWorkingPitch);
    return true;
}

// plate and Det follow without a limit test of their own, so an arm step may carry plateRot.x
// outside the plate's limits.
bool FrontArrow::armStep(float sign) {
    const float step = sign * armSpeed * Time::deltaTime();
    const float candidate = armRot.x + step;
    if (!withinLimits(candidate, minArmAngle, maxArmAngle)) {
        return false;
    }
    armRot.x = candidate;
    plateRot.x -= step;
    DetRot.x -= step;
    loader::setPitch(audioF, loader::kWorkingPitch);
    return true;
}

} // namespace jobsite::game

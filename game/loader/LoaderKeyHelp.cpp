/*
 * Builds the loader's key help text by looking up each working part under the given loader and
 * printing the keys that part holds at that moment. A part that isn't found simply adds no line,
 * so the text fits whatever the loader is equipped with. The text is a plain copy: a key changed
 * later shows only after another call.
 */
#include "game/loader/LoaderKeyHelp.h"

#include "engine/scene/SceneObject.h"
#include "game/loader/FrontArrow.h"
#include "game/loader/FrontBucket.h"
#include "game/loader/FrontLift.h"
#include "game/loader/RearArron.h"
#include "game/loader/Ticks.h"
#include "game/options/KeyLabel.h"

namespace jobsite::game {

namespace {

// The action text must name the movement of `first` before that of `second`. With hold H and keys
// U and J, "bucket blade" gives "H + U / J:  bucket blade" and a line break.
std::string group(KeyCode hold, KeyCode first, KeyCode second, const char* action) {
    return keyLabel(hold) + " + " + keyLabel(first) + " / " + keyLabel(second) + ":  " + action +
           "\n";
}

} // namespace

std::string loaderKeyHelp(const SceneObject& loader) {
    std::string s = "LOADER\n";
    s += "LOADER ENGINE button:  start, then drive\n";
    if (const auto* f = loader.getComponentInChildren<FrontArrow>()) {
        s += group(f->KeyAB1, f->KeyFOR1, f->KeyBAK1, "front arm down, up");
        s += group(f->KeyAB2, f->KeyFOR2, f->KeyBAK2, "bucket dump, curl");
    }
    if (const auto* b = loader.getComponentInChildren<FrontBucket>()) {
        s += group(b->KeyAB, b->KeyFOR, b->KeyBAK, "bucket blade");
    }
    if (const auto* l = loader.getComponentInChildren<FrontLift>()) {
        s += group(l->KeyAB_L, l->KeyFOR_L, l->KeyBAK_L, "front feet down, up");
    }
    if (const auto* r = loader.getComponentInChildren<RearArron>()) {
        s += group(r->KeyAB_L, r->KeyFOR_L, r->KeyBAK_L, "stabilisers down, up");
        s += group(r->KeyAB_Arrow, r->KeyFOR_Arrow, r->KeyBAK_Arrow, "side shift left, right");
        s += group(r->KeyAB_Arrow1, r->KeyFOR_Arrow1, r->KeyBAK_Arrow1, "swing left, right");
        s += group(r->KeyAB_Arrow2, r->KeyFOR_Arrow2, r->KeyBAK_Arrow2, "boom up, down");
        s += group(r->KeyAB_Arrow3, r->KeyFOR_Arrow3, r->KeyBAK_Arrow3, "stick out, in");
        s += group(r->KeyAB_Arrow5, r->KeyFOR_Arrow5, r->KeyBAK_Arrow5, "stick extend, retract");
        s += group(r->KeyAB_Arrow4, r->KeyFOR_Arrow4, r->KeyBAK_Arrow4, "hoe bucket curl, open");
    }
    if (const auto* t = loader.getComponentInChildren<Ticks>()) {
        s += group(t->KeyAB, t->KeyFOR, t->KeyBAK, "thumb");
    }
    // Drops the last line break. The two fixed lines above mean the string is never empty here,
    // even with no parts found.
    s.pop_back();
    return s;
}

} // namespace jobsite::game

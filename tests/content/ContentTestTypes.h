#pragma once
// Small component and asset types covering every field kind, registered as content would see
// them; shared by the content suites.
#include "engine/content/Asset.h"
#include "engine/content/Prefab.h"
#include "engine/scene/HandlerBinding.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace jobsite::test {

enum class Mode { Idle, Run, Stop };
const EnumNames& enumNames(Mode);

struct Limits {
    float lo = 0;
    float hi = 1;
    std::vector<int> steps;
    void describe(Describe& d) {
        d.field("lo", lo);
        d.field("hi", hi);
        d.field("steps", steps);
    }
};

struct TestClip : Asset {
    static constexpr std::string_view kAssetType = "TestClip";
    std::string source; // the file's text
    float gain = 1;
    void describe(Describe& d) { d.field("gain", gain); }
};

class Target : public Behaviour {
public:
    int hits = 0;
    int lastArg = -1;
    bool lastFlag = false;
    int awakes = 0;
    void awake() override { ++awakes; }
    void hit() { ++hits; }
    void hitWith(int n) { lastArg = n; }
    void toggle(bool on) { lastFlag = on; }
    void describe(Describe& d) override {
        d.field("hits", hits);
        d.handler("Hit", &Target::hit);
        d.handler("HitWith", &Target::hitWith);
        d.handler("Toggle", &Target::toggle);
    }
};

class Everything : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Color tint;
    Quat turn = math::identity();
    Mode mode = Mode::Idle;
    Ref<SceneObject> other;
    Ref<Transform> pivot;
    Ref<Target> target;
    std::shared_ptr<TestClip> clip;
    std::shared_ptr<TestClip> inlineClip;
    std::shared_ptr<Prefab> spawn;
    std::vector<Ref<Transform>> points;
    std::vector<float> weights;
    Limits limits;
    HandlerBinding onPress;
    HandlerBinding onToggle;
    HandlerBinding onClick;
    void describe(Describe& d) override;
};

class Mover : public Behaviour {
public:
    float speed = 0;
    Ref<Transform> hook;
    Ref<Target> target;
    HandlerBinding onDone;
    void describe(Describe& d) override {
        d.field("speed", speed);
        d.field("hook", hook);
        d.field("target", target);
        d.field("onDone", onDone);
    }
};

// Registers the types above and the TestClip asset loaders; safe to call again.
void registerContentTestTypes();

// The component of type T on the object at path in the active scene (test fails if none).
template <class T> T* at(const std::string& path);

} // namespace jobsite::test

#include "engine/scene/SceneManager.h"

template <class T> T* jobsite::test::at(const std::string& path) {
    SceneObject* o = SceneManager::active().findByPath(path);
    return o ? o->getComponent<T>() : nullptr;
}

/*
 * Checks when objects and their components come to life, run, and end. Recorder components append
 * each hook call to one shared list, and the tests compare that list after building objects,
 * switching them on and off, destroying them or loading a scene. Other components throw, count or
 * destroy something, to show that a failing hook does not stop the rest and that references empty
 * themselves. Finding and copying objects are covered as well. The list is cleared before each
 * test, and again inside a test once the setup calls are no longer of interest.
 */
#include "engine/core/Log.h"
#include "tests/scene/SceneFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace jobsite {
namespace {

// Shared by all recorders, so it shows the order across objects and not just within one.
std::vector<std::string> calls;

// The tag is set after the component is added, so tests that expect an awake line build the object
// unborn: its hooks then wait for bringToLife(), when the tag is in place.
struct Recorder : Behaviour {
    std::string tag;
    void awake() override { calls.push_back(tag + ".awake"); }
    void onEnable() override { calls.push_back(tag + ".onEnable"); }
    void start() override { calls.push_back(tag + ".start"); }
    void fixedUpdate() override { calls.push_back(tag + ".fixedUpdate"); }
    void update() override { calls.push_back(tag + ".update"); }
    void lateUpdate() override { calls.push_back(tag + ".lateUpdate"); }
    void onDisable() override { calls.push_back(tag + ".onDisable"); }
    void onDestroy() override { calls.push_back(tag + ".onDestroy"); }
};

// Throws on each update, so every frame is a new chance for the error to stop its neighbours.
struct Thrower : Behaviour {
    void update() override { throw std::runtime_error("boom"); }
};

struct Counter : Behaviour {
    int updates = 0;
    void update() override { ++updates; }
};

// Tidies up after itself in another object when it goes.
struct Tidier : Behaviour {
    Ref<Component> leftover;
    Ref<SceneObject> leftoverObject;
    void onDestroy() override {
        // A Ref tests false when it was not set or its target is gone, so a test may fill in
        // either, both or neither.
        if (leftover) {
            destroy(*leftover);
        }
        if (leftoverObject) {
            destroy(*leftoverObject);
        }
    }
};

class Lifecycle : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        calls.clear();
    }
    Recorder& add(SceneObject& o, std::string tag) {
        auto* r = o.addComponent<Recorder>();
        r->tag = std::move(tag);
        return *r;
    }
};

TEST_F(Lifecycle, FirstFrameRunsAwakeStartUpdateLateInOrder) {
    SceneObject& o = scene().createUnborn("A");
    add(o, "a");
    SceneObject& child = scene().createUnborn("B", &o.transform());
    add(child, "b");
    scene().bringToLife(o);
    // Each object gets awake and onEnable together, parent before child. The later hooks go in
    // rounds instead: all starts, then all fixed updates, and so on.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    calls.clear();
    // Makes the fixed step as long as the fixture's frame, so the one frame holds one fixedUpdate
    // round; another step could give none or several.
    Time::setFixedDeltaTime(1.0f / 60.0f);
    frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate",
                                        "a.update", "b.update", "a.lateUpdate", "b.lateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    SceneObject& o = scene().createUnborn("A");
    // Switched off before it is brought to life, so the two frames below must pass without a
    // single hook.
    o.setActive(false);
    add(o, "a");
    scene().bringToLife(o);
    frames(2);
    EXPECT_TRUE(calls.empty());
    o.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    // A second round of off and on calls onEnable again but not awake, which comes once in a
    // component's life.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(calls.back(), "a.onEnable");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.awake"), 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtFrameEndAndEmptiesRefs) {
    SceneObject& o = scene().createObject("A");
    Recorder& r = add(o, "a");
    Ref<Recorder> ref(r);
    Ref<SceneObject> objRef(o);
    frames(1);
    calls.clear();
    destroy(o);
    EXPECT_TRUE(ref); // still there until the frame ends
    // Performs the end-of-frame step by hand: running a whole frame would add update calls to the
    // list.
    scene().flushDestroyed();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // Using an empty reference throws and does not touch the freed component; the cast drops the
    // unused value.
    EXPECT_THROW((void)ref->tag, MissingReference);
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndOthersGoOn) {
    LogCapture log;
    SceneObject& o = scene().createObject("Broken");
    o.addComponent<Thrower>();
    SceneObject& p = scene().createObject("Fine");
    auto* counter = p.addComponent<Counter>();
    frames(3);
    // Three updates for the counter and three log lines for the thrower: the broken component is
    // neither skipped after its first error nor able to hold up the next object.
    EXPECT_EQ(counter->updates, 3);
    // The log names the object's path, the type, the hook and then the exception's text.
    EXPECT_EQ(log.count("/Broken#Thrower.update: boom"), 3);
}

TEST_F(Lifecycle, MissingReferenceNamesTheHook) {
    // The target stays unset, so the first use of it throws inside update(), and the log line has
    // to tell whose hook that was.
    struct UsesRef : Behaviour {
        Ref<Transform> target;
        void update() override { target->setPosition({1, 2, 3}); }
    };
    LogCapture log;
    scene().createObject("User").addComponent<UsesRef>();
    frames(1);
    EXPECT_TRUE(log.contains("/User#UsesRef.update: a reference that was never set"));
}

TEST_F(Lifecycle, SceneLoadEndsOldSceneAndKeepsPersistent) {
    SceneManager::setLoader([](Scene& s) {
        SceneObject& o = s.createUnborn("Fresh");
        // Tags the recorder with the new scene's name, so "Next.awake" shows that the loader ran
        // for the scene asked for.
        o.addComponent<Recorder>()->tag = s.name();
        s.bringToLife(o);
        return true;
    });
    SceneObject& old = scene().createObject("Old");
    add(old, "old");
    SceneObject& keep = scene().createObject("Keeper");
    add(keep, "keep");
    dontDestroyOnLoad(keep);
    frames(1);
    calls.clear();
    // This is only a request; the change happens inside the following frames(1).
    SceneManager::load("Next");
    EXPECT_EQ(SceneManager::active().name(), "Untitled"); // not before the boundary
    frames(1);
    EXPECT_EQ(SceneManager::active().name(), "Next");
    // Guards the indexing below. The first three calls are fixed: the old scene ends completely
    // before the new one wakes. What follows may come in any order, so "keep.update" is searched
    // for.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "old.onDisable");
    EXPECT_EQ(calls[1], "old.onDestroy");
    EXPECT_EQ(calls[2], "Next.awake");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "keep.update"), calls.end());
    EXPECT_NE(find("Keeper"), nullptr);
    EXPECT_EQ(find("Old"), nullptr);
}

TEST_F(Lifecycle, FindsSeeActiveObjectsOnly) {
    // Both objects carry the same tag, so a count of 1 shows that the inactive one was left out. A
    // lookup by path is the exception and still finds it.
    SceneObject& a = scene().createObject("Crate");
    a.setTag("kargo");
    a.addComponent<Counter>();
    SceneObject& b = scene().createObject("Hidden");
    b.setTag("kargo");
    b.setActive(false);
    EXPECT_EQ(find("Crate"), &a);
    EXPECT_EQ(find("Hidden"), nullptr);
    EXPECT_EQ(findAllWithTag("kargo").size(), 1u);
    EXPECT_NE(findFirst<Counter>(), nullptr);
    EXPECT_EQ(findByPath("/Hidden"), &b);
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRemapsInnerRefs) {
    // Covers three kinds of field: a plain value, a reference to a part inside the copied tree,
    // and one to an object outside it.
    struct Linked : Behaviour {
        float speed = 0;
        Ref<Transform> part;
        Ref<Transform> outside;
        void describe(Describe& d) override {
            d.field("speed", speed);
            d.field("part", part);
            d.field("outside", outside);
        }
    };
    SceneObject& world = scene().createObject("World");
    SceneObject& templ = scene().createObject("Truck");
    SceneObject& wheel = scene().createObject("Wheel", &templ.transform());
    auto* l = templ.addComponent<Linked>();
    l->speed = 4.5f;
    l->part = &wheel.transform();
    l->outside = &world.transform();
    SceneObject& copy = instantiate(templ);
    auto* lc = copy.getComponent<Linked>();
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->speed, 4.5f);
    // The inner reference must lead to the copy's own wheel; still pointing at the template's, it
    // would make one truck move the other's part. The outer one stays as it was.
    EXPECT_EQ(lc->part.get(), copy.transform().find("Wheel"));
    EXPECT_EQ(lc->outside.get(), &world.transform());
}

// A scene unload ends everything at once; what an onDestroy destroys on the way, in objects
// that are going too, must not be visited again once they are freed.
TEST_F(Lifecycle, DestroysAskedForDuringAnUnloadAreDroppedWithTheirObjects) {
    SceneObject& keeper = scene().createObject("Keeper");
    SceneObject& part = scene().createObject("Part", &keeper.transform());
    auto* extra = keeper.addComponent<Counter>();
    SceneObject& tidy = scene().createObject("Tidy");
    auto* t = tidy.addComponent<Tidier>();
    // One leftover is a component of another object and the other a child object; both belong to
    // Keeper, which goes in the same unload.
    t->leftover = extra;
    t->leftoverObject = part;
    // The plain pointer and reference dangle after the reset, so these Refs are kept to ask
    // whether the targets are gone.
    Ref<Counter> extraLeft = extra;
    Ref<SceneObject> partLeft = part;
    frames(1);
    SceneManager::reset(); // under the sanitizers a visit to a freed object fails here
    EXPECT_FALSE(extraLeft);
    EXPECT_FALSE(partLeft);
}

} // namespace
} // namespace jobsite

/*
 * Loads the fixture scenes through SceneManager and compares the live objects with what the
 * content files describe. SetUp registers the test types and installs the fixture folder, a test
 * loads a scene with loadClean(), then looks objects up by path and reads their fields. The tests
 * move from plain field values to refs, includes, prefab overrides and bound handlers, and end
 * with refused scene names and the folder check. The active scene is shared global state, so
 * TearDown resets it after each test.
 */
#include "engine/content/ContentLoader.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestTypes.h"

#include <gtest/gtest.h>

namespace jobsite::test {
namespace {

class ContentLoaderTest : public ::testing::Test {
protected:
    // The types are registered first because the scenes name them. A failed ASSERT in SetUp makes
    // gtest skip the test body, so no test runs on content that was not installed.
    void SetUp() override {
        registerContentTestTypes();
        ASSERT_TRUE(ContentLoader::install(JOBSITE_FIXTURES_DIR));
    }
    void TearDown() override { SceneManager::reset(); }

    // Loads a scene and fails on any logged line, since content faults are logged while the load
    // itself still succeeds. The message calls front() only when the check fails, so never on an
    // empty list. An ASSERT here returns from this helper only; the calling test carries on.
    void loadClean(const std::string& scene) {
        LogCapture log;
        ASSERT_TRUE(SceneManager::loadNow(scene));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
};

TEST_F(ContentLoaderTest, InstallReadsTheBuildOrder) {
    EXPECT_EQ(SceneManager::buildOrder(), (std::vector<std::string>{"Basic", "Level Selects"}));
    EXPECT_EQ(SceneManager::buildIndexOf("Level Selects"), 1);
}

// Reads back one value of each field kind that Everything describes; refs and handlers have tests
// of their own.
TEST_F(ContentLoaderTest, ObjectPropertiesAndEveryFieldKind) {
    loadClean("Basic");
    SceneObject* o = SceneManager::active().findByPath("/Everything");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->transform().localPosition(), Vec3(1, 2, 3));
    // Rotations are compared by the angle between them, because converting from Euler degrees
    // rounds and a quaternion and its negative are the same rotation.
    EXPECT_LT(math::angleBetween(o->transform().localRotation(), math::fromEuler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(SceneManager::active().findByPath("/Targets/T1")->tag(), "Player");
    EXPECT_FALSE(SceneManager::active().findByPath("/Targets/T 2")->activeSelf());

    auto* e = o->getComponent<Everything>();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 7);
    EXPECT_EQ(e->speed, 2.0f);
    EXPECT_EQ(e->label, "hello");
    EXPECT_EQ(e->v2, Vec2(1, 2));
    EXPECT_EQ(e->v3, Vec3(1, 2, 3));
    EXPECT_EQ(e->v4, Vec4(1, 2, 3, 4.5f));
    // Alpha is one byte scaled to 0..1, so 128 becomes 128 / 255, about 0.502, rather than exactly
    // one half.
    EXPECT_EQ(e->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_LT(math::angleBetween(e->turn, math::fromEuler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(e->mode, Mode::Run);
    ASSERT_TRUE(e->clip);
    EXPECT_EQ(e->clip->source, "beep");
    EXPECT_EQ(e->clip->path(), "sounds/beep.txt");
    ASSERT_TRUE(e->inlineClip);
    EXPECT_EQ(e->inlineClip->gain, 0.5f);
    // An inline asset comes from a value inside the scene, not from a file, so it has no path; the
    // clip above has both its path and the file's text.
    EXPECT_TRUE(e->inlineClip->path().empty());
    ASSERT_TRUE(e->spawn);
    EXPECT_EQ(e->spawn->path(), "prefabs/crane.json");
    EXPECT_EQ(e->weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(e->limits.lo, -1.0f);
    EXPECT_EQ(e->limits.hi, 4.0f);
    EXPECT_EQ(e->limits.steps, (std::vector<int>{1, 2}));
}

TEST_F(ContentLoaderTest, RefsResolveToObjectsTransformsAndComponents) {
    loadClean("Basic");
    Scene& s = SceneManager::active();
    auto* e = at<Everything>("/Everything");
    SceneObject* t1 = s.findByPath("/Targets/T1");
    SceneObject* t2 = s.findByPath("/Targets/T 2");
    EXPECT_EQ(e->other.get(), t2); // an inactive object with a space in its name
    EXPECT_EQ(e->pivot.get(), &t1->transform());
    // T1 carries two Targets. A ref that names no index gets the first; the second is told apart
    // below by its hits of 2.
    EXPECT_EQ(e->target.get(), t1->getComponents<Target>()[0]);
    ASSERT_EQ(e->points.size(), 2u);
    EXPECT_EQ(e->points[1].get(), &t2->transform());
    EXPECT_EQ(t1->getComponents<Target>()[1]->hits, 2);
    EXPECT_FALSE(t2->getComponent<Target>()->enabled());
}

TEST_F(ContentLoaderTest, IncludesSpliceInPlaceAndReferForward) {
    loadClean("Basic");
    const auto& roots = SceneManager::active().roots();
    ASSERT_EQ(roots.size(), 4u);
    // The included object sits at index 2 of the 4 roots, so it takes the place of its include
    // entry instead of being appended at the end.
    EXPECT_EQ(roots[2]->name(), "Included");
    auto* m = at<Mover>("/Included");
    // The included object refers to an object inside a prefab instance and to one from the scene,
    // so its refs are resolved against the whole scene, not just its own file.
    EXPECT_EQ(m->hook.get(), &SceneManager::active().findByPath("/Truck1/Boom/Hook")->transform());
    EXPECT_EQ(m->target.get(), at<Target>("/Targets/T1"));
}

TEST_F(ContentLoaderTest, PrefabInstanceTakesPoseNameAndOverrides) {
    loadClean("Basic");
    SceneObject* truck = SceneManager::active().findByPath("/Truck1");
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->transform().position(), Vec3(10, 0, 0));
    EXPECT_LT(math::angleBetween(truck->transform().rotation(), math::fromEuler(0, 180, 0)), 1e-3f);
    EXPECT_EQ(truck->getComponent<Target>()->hits, 5);
    auto* m = at<Mover>("/Truck1/Boom/Hook");
    EXPECT_EQ(m->speed, 9.0f);
    // Relative paths inside the prefab start at the instance's root.
    EXPECT_EQ(m->hook.get(), &m->transform());
    EXPECT_EQ(m->target.get(), truck->getComponent<Target>());
    EXPECT_EQ(m->onDone.bound.object(), at<Target>("/Truck1/Boom"));
    // The handler's text is stored as a full scene path, so it shows the instance it is bound to.
    EXPECT_EQ(m->onDone.target, "/Truck1/Boom#Target.Hit");
    // A component the instance adds to the prefab's root reads refs as an override does.
    auto* added = truck->getComponent<Mover>();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->speed, 4.0f);
    EXPECT_EQ(added->hook.get(), &m->transform());
    // The component added by the instance can point inside it, as hook does, and also out to
    // another object of the scene by absolute path.
    EXPECT_EQ(added->target.get(), at<Target>("/Targets/T1"));
}

// The argument stored in the content is what reaches the handler: onPress passes 3, replacing the
// initial -1, and onToggle passes true. Clicking twice gives 2 hits, so a binding can be invoked
// repeatedly.
TEST_F(ContentLoaderTest, HandlersBindAndInvokeWithTheirArguments) {
    loadClean("Basic");
    auto* e = at<Everything>("/Everything");
    auto* t = at<Target>("/Targets/T1");
    EXPECT_TRUE(e->onPress.invoke());
    EXPECT_EQ(t->lastArg, 3);
    EXPECT_TRUE(e->onToggle.invoke());
    EXPECT_TRUE(t->lastFlag);
    EXPECT_TRUE(e->onClick.invoke());
    EXPECT_TRUE(e->onClick.invoke());
    EXPECT_EQ(t->hits, 2);
}

TEST_F(ContentLoaderTest, LoadedObjectsAreAwake) {
    loadClean("Basic");
    EXPECT_EQ(at<Target>("/Targets/T1")->awakes, 1);
    EXPECT_TRUE(SceneManager::active().findByPath("/Truck1/Boom")->activeInHierarchy());
    // Inactive objects wake only when activated.
    EXPECT_EQ(at<Target>("/Targets/T 2")->awakes, 0);
}

TEST_F(ContentLoaderTest, TwoInstancesInOneSceneReferToThemselves) {
    loadClean("Level Selects");
    Scene& s = SceneManager::active();
    SceneObject* first = s.findByPath("/Crane");
    SceneObject* second = s.findByPath("/Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->transform().position(), Vec3(5, 0, 0));
    // find() walks down from the given transform, so the same relative path reaches a different
    // Hook in each instance.
    auto* m1 = first->transform().find("Boom/Hook")->object().getComponent<Mover>();
    auto* m2 = second->transform().find("Boom/Hook")->object().getComponent<Mover>();
    EXPECT_EQ(m1->target.get(), first->getComponent<Target>());
    EXPECT_EQ(m2->target.get(), second->getComponent<Target>());
    // Invoking the second instance's handler must count on its own Boom; a hit on the first would
    // mean both had been bound to one object.
    EXPECT_TRUE(m2->onDone.invoke());
    EXPECT_EQ(second->transform().find("Boom")->object().getComponent<Target>()->hits, 1);
    EXPECT_EQ(first->transform().find("Boom")->object().getComponent<Target>()->hits, 0);
}

TEST_F(ContentLoaderTest, SceneNamesCannotEscapeTheContentFolder) {
    // These names would form paths outside the scenes folder or no proper file name, and are
    // refused with a message about the name itself.
    for (const char* bad : {"../Basic", "sub/Basic", "", ".."}) {
        LogCapture log;
        EXPECT_FALSE(SceneManager::loadNow(bad)) << bad;
        EXPECT_TRUE(log.contains("scene name")) << bad;
    }
    // "Missing" is a well-formed name, so it gets past that check and fails when the file is read,
    // with a different message.
    LogCapture log;
    EXPECT_FALSE(SceneManager::loadNow("Missing"));
    EXPECT_TRUE(log.contains("scenes/Missing.json: cannot read the file"));
}

TEST_F(ContentLoaderTest, FixtureContentPassesTheCheck) {
    std::vector<std::string> errors = checkAllContent(JOBSITE_FIXTURES_DIR);
    // front() is evaluated only if the list is not empty, as in loadClean().
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Assets::contentRoot(), JOBSITE_FIXTURES_DIR);
}

} // namespace
} // namespace jobsite::test

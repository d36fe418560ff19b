/*
 * Instantiates prefabs directly from code, without a scene file, and checks that each copy is
 * self-contained. Assets loads a prefab once per path, instantiate() makes objects from it in the
 * active scene, and the tests follow refs and handlers inside the copies to see which copy they
 * reach. The remaining tests cover parents, copies of live objects, and broken or null prefabs.
 */
#include "engine/content/Prefab.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestTypes.h"
#include "tests/content/ScratchContent.h"

#include <gtest/gtest.h>

namespace jobsite::test {
namespace {

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerContentTestTypes();
        // Only the content root is needed here, since no scene is loaded by name.
        Assets::setContentRoot(JOBSITE_FIXTURES_DIR);
    }
    void TearDown() override { SceneManager::reset(); }

    // Both helpers search below the given root instead of by scene path, because copies of one
    // prefab share the same path. They dereference without checks, so the argument must have the
    // crane's Boom and Hook.
    static Mover& moverOf(SceneObject& crane) {
        return *crane.transform().find("Boom/Hook")->object().getComponent<Mover>();
    }
    static Target& boomOf(SceneObject& crane) {
        return *crane.transform().find("Boom")->object().getComponent<Target>();
    }
};

TEST_F(PrefabTest, TwoCopiesAreIndependentAndReferToThemselves) {
    auto prefab = Assets::load<Prefab>("prefabs/crane.json");
    // Compares pointers: the "./" is removed before the cache lookup, so both spellings give the
    // same asset.
    EXPECT_EQ(prefab, Assets::load<Prefab>("prefabs/./crane.json")); // cached by path
    SceneObject& a = instantiate(prefab, Vec3(1, 0, 0), math::identity());
    SceneObject& b = instantiate(prefab, Vec3(2, 0, 0), math::fromEuler(0, 90, 0));
    EXPECT_EQ(a.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(b.transform().position(), Vec3(2, 0, 0));
    // A turn about the vertical axis leaves height unchanged; the tolerance absorbs rounding.
    EXPECT_NEAR(b.transform().find("Boom/Hook")->position().y, 1.0f, 1e-5f);

    Mover& ma = moverOf(a);
    Mover& mb = moverOf(b);
    EXPECT_EQ(ma.hook.get(), &ma.transform());
    EXPECT_EQ(mb.hook.get(), &mb.transform());
    EXPECT_EQ(mb.target.get(), b.getComponent<Target>());
    mb.speed = 5;
    EXPECT_EQ(ma.speed, 1.0f);

    // Both copies sit at the same path; each handler still calls its own copy.
    EXPECT_TRUE(mb.onDone.invoke());
    EXPECT_EQ(boomOf(b).hits, 1);
    EXPECT_EQ(boomOf(a).hits, 0);
    EXPECT_EQ(a.getComponent<Target>()->awakes, 1);
}

TEST_F(PrefabTest, CopyUnderAParentKeepsItsLocalPose) {
    SceneObject& holder = SceneManager::active().createObject("Holder");
    holder.transform().setPosition(Vec3(0, 10, 0));
    SceneObject& c = instantiate(*Assets::load<Prefab>("prefabs/crane.json"), &holder.transform());
    EXPECT_EQ(c.path(), "/Holder/Crane");
    // The holder is at height 10 and Boom sits 2 above the crane's root, so its world height is
    // 12.
    EXPECT_EQ(c.transform().find("Boom")->position(), Vec3(0, 12, 0));
    EXPECT_EQ(moverOf(c).target.get(), c.getComponent<Target>());
}

// The source is a live object whose handler is already bound. The copy must bind to its own Boom,
// or its hits would land on the original.
TEST_F(PrefabTest, CopyingALoadedObjectRebindsItsHandlers) {
    SceneObject& original = instantiate(*Assets::load<Prefab>("prefabs/crane.json"));
    SceneObject& copy = instantiate(original, Vec3(3, 0, 0), math::identity());
    EXPECT_EQ(moverOf(copy).onDone.bound.object(), &boomOf(copy));
    EXPECT_TRUE(moverOf(copy).onDone.invoke());
    EXPECT_EQ(boomOf(copy).hits, 1);
    EXPECT_EQ(boomOf(original).hits, 0);
}

TEST_F(PrefabTest, BrokenPrefabsLogAndStillGiveARoot) {
    ScratchContent content;
    content.write("prefabs/half.json", R"({"name": "Half", "components": [
        {"type": "Target", "hits": 4}, {"type": "Mover", "target": "/Nowhere"}]})");
    // Replaces the fixture folder set in SetUp, so the prefab path resolves in the scratch folder.
    Assets::setContentRoot(content.dir());
    LogCapture log;
    SceneObject& o = instantiate(*Assets::load<Prefab>("prefabs/half.json"));
    EXPECT_TRUE(log.contains("prefabs/half.json: /Half: Mover.target: no object '/Nowhere'"));
    // The bad ref on Mover costs only that field; the Target beside it keeps its value of 4.
    EXPECT_EQ(o.getComponent<Target>()->hits, 4);
    // A null prefab leaves nothing to build a root from, so it throws instead of logging.
    EXPECT_THROW(instantiate(std::shared_ptr<Prefab>()), MissingReference);
}

} // namespace
} // namespace jobsite::test

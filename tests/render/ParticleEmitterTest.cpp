// Particles are born at the emitter's rate, rise, grow and fade over their life, make way for
// new ones at the cap, and the pass leaves out those behind or around the camera.
#include "engine/render/ParticleEmitter.h"

#include "engine/render/ParticlePass.h"
#include "engine/scene/SceneObject.h"
#include "tests/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

class ParticleEmitterTest : public testing::SceneTest {
protected:
    ParticleEmitter& emitter(Vec3 at = {0, 0, 0}) {
        SceneObject& o = scene().createObject("Smoke");
        o.transform().setPosition(at);
        auto* e = o.addComponent<ParticleEmitter>();
        e->rate = 4;
        e->lifetime = 2;
        e->spread = {0, 0, 0};
        e->prewarm = false;
        e->startColor = {1, 1, 1, 0.8f};
        e->endColor = {1, 1, 1, 0};
        return *e;
    }
    static void run(ParticleEmitter& e, float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            e.simulate(0.05f);
        }
    }
};

TEST_F(ParticleEmitterTest, BornAtItsRateTheyRiseGrowAndFadeThenGo) {
    ParticleEmitter& e = emitter({3, 10, 0});
    run(e, 1);
    ASSERT_EQ(e.particles().size(), 4u);
    const ParticleEmitter::Particle& oldest = e.particles().front();
    EXPECT_GT(oldest.position.y, 10.5f) << "rises at its velocity";
    EXPECT_NEAR(oldest.position.x, 3, 1e-4f);
    EXPECT_GT(e.sizeOf(oldest), e.startSize);
    EXPECT_LT(e.sizeOf(oldest), e.endSize);

    // A newborn is not yet seen, one in mid-life is, and near its end it has all but gone.
    ParticleEmitter::Particle p;
    p.lifetime = 2;
    const struct {
        float age;
        float lo, hi;
    } alphas[] = {{0, 0, 0}, {1, 0.35f, 0.45f}, {1.98f, 0, 0.01f}};
    for (const auto& a : alphas) {
        p.age = a.age;
        EXPECT_GE(e.colorOf(p).a, a.lo) << a.age;
        EXPECT_LE(e.colorOf(p).a, a.hi) << a.age;
    }

    // Steady: as many die as are born; switched off, the rest run out.
    run(e, 6);
    EXPECT_GE(e.particles().size(), 6u);
    EXPECT_LE(e.particles().size(), 8u);
    e.emitting = false;
    run(e, 2.1f);
    EXPECT_TRUE(e.particles().empty());
}

TEST_F(ParticleEmitterTest, TheOldestMakeWayAtTheCap) {
    ParticleEmitter& e = emitter();
    e.rate = 100;
    e.maxParticles = 5;
    run(e, 1);
    ASSERT_EQ(e.particles().size(), 5u);
    EXPECT_LT(e.particles().front().age, 0.1f) << "only the youngest are left";
}

TEST_F(ParticleEmitterTest, PrewarmedItSmokesFromTheFirstFrame) {
    ParticleEmitter& e = emitter();
    e.prewarm = true;
    loop.frames(1, 1.0 / 60.0);
    EXPECT_GE(e.particles().size(), 6u);
}

TEST_F(ParticleEmitterTest, ThePassLeavesOutWhatIsBehindOrAroundTheCameraFarthestFirst) {
    ParticleEmitter& e = emitter();
    e.nearFade = 4;
    e.startSize = e.endSize = 1;
    run(e, 1.5f);
    const Vec3 forward{0, 0, 1};
    std::vector<ParticlePass::Sprite> sprites;

    ParticlePass::collect({&e}, {0, 1, -30}, forward, sprites);
    const std::size_t all = sprites.size();
    ASSERT_GT(all, 2u);
    for (std::size_t i = 1; i < sprites.size(); ++i) {
        EXPECT_GE(sprites[i - 1].depth, sprites[i].depth) << "far to near, for blending";
    }

    // The camera in the middle of the column: what it is inside of is not drawn, and what is
    // within the fade is fainter than the same particle seen from afar.
    const Vec3 inside = e.particles()[e.particles().size() / 2].position;
    ParticlePass::collect({&e}, inside, forward, sprites);
    EXPECT_LT(sprites.size(), all);
    for (const ParticlePass::Sprite& s : sprites) {
        const float gap = glm::length(s.position - inside) - s.size / 2;
        EXPECT_GT(gap, 0) << "never drawn over the camera";
    }

    ParticlePass::collect({&e}, {0, 1, 30}, forward, sprites);
    EXPECT_TRUE(sprites.empty()) << "all behind the camera";
}

} // namespace
} // namespace jobsite

// What keeping the following camera out of solid things costs a frame: the clearance query from
// the free-ride truck's camera target, all round it, in the shipped town (every static collider
// and view blocker), against one bare ray cast of the same length; and a whole orbit step with
// a wall 3 m behind the truck, where the view is raised over it.
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/store/Settings.h"
#include "game/GameTypes.h"
#include "game/world/Orbit.h"
#include "game/world/ViewClearance.h"

#include <benchmark/benchmark.h>

namespace {

using namespace jobsite;

constexpr float kDistance = 18; // metres, a level's orbit distance

// The truck's camera target in free ride; null when the scene does not load.
const Transform* target() {
    static const Transform* t = []() -> const Transform* {
        Application::setHeadless(true);
        Settings::useInMemory();
        Settings::setInt("AracSecimi", 1);
        registerEngineTypes();
        game::registerGameTypes();
        ContentLoader::install(JOBSITE_CONTENT_DIR);
        if (!SceneManager::loadNow("FreeRide")) {
            return nullptr;
        }
        auto* o = dynamic_cast<SceneObject*>(findByPath("/Truck/CamTarget"));
        return o ? &o->transform() : nullptr;
    }();
    return t;
}

// Back along a look of yaw `i` x 7 degrees at a 20 degree pitch.
Quat look(int i) {
    return math::fromEuler(20, static_cast<float>(i % 52) * 7.0f, 0);
}

void BM_ClearDistance(benchmark::State& state) {
    const Transform* t = target();
    if (!t) {
        state.SkipWithError("no free-ride scene");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const Quat q = look(i++);
        benchmark::DoNotOptimize(game::view::clearDistance(
            t->position(), q * -math::kForward, q * math::kRight, q * math::kUp, kDistance));
    }
}

void BM_OneRay(benchmark::State& state) {
    const Transform* t = target();
    if (!t) {
        state.SkipWithError("no free-ride scene");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const Quat q = look(i++);
        benchmark::DoNotOptimize(Physics::raycast(t->position(), q * -math::kForward, kDistance));
    }
}

void BM_FollowWithAWallBehind(benchmark::State& state) {
    const Transform* t = target();
    if (!t) {
        state.SkipWithError("no free-ride scene");
        return;
    }
    Scene& scene = SceneManager::active();
    SceneObject& wall = scene.createObject("BenchWall");
    wall.transform().setPosition(t->position() + Vec3(0, 0, -3));
    wall.addComponent<BoxCollider>()->setSize({12, 6, 0.3f});
    Transform& camera = scene.createObject("BenchCamera").transform();
    float x = 0, y = 20, xSpeed = 0, ySpeed = 0;
    game::orbit::Chase chase;
    chase.comeRound = false;
    for (auto _ : state) {
        game::orbit::follow(camera, *t, {x, y, xSpeed, ySpeed, -30, 85}, kDistance, false, &chase);
        benchmark::DoNotOptimize(camera.position());
    }
    destroy(wall);
}

} // namespace

BENCHMARK(BM_FollowWithAWallBehind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneRay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearDistance)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

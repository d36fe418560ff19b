// The level grid's UI: 60 labelled buttons with lock icons in a scroll area, laid out and turned
// into a draw list; and the pointer pass of a frame over it.
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollArea.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <string>

namespace jobsite {
namespace {

// Gives an object its rect and returns it, so that a caller can set what the parameters leave out,
// as the content does with its pivot.
UIRect& rectOn(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    UIRect* r = o.addComponent<UIRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return *r;
}

// Starts from an empty scene, so each benchmark measures the same tree: canvas, scroll area,
// content, then 60 buttons with a label and a lock each.
void buildLevelGrid() {
    SceneManager::reset();
    Scene& scene = SceneManager::active();
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& view = scene.createObject("ScrollArea", &canvas.transform());
    rectOn(view, {0, 0}, {1, 1}, {0, 0}, {-200, -200});
    view.addComponent<UIScrollArea>();
    SceneObject& content = scene.createObject("Content", &view.transform());
    // Six rows of 240 need 1,440, so a height of 1,500 holds them all.
    rectOn(content, {0, 1}, {1, 1}, {0, 0}, {0, 1500}).pivot = {0.5f, 1};
    for (int i = 0; i < 60; ++i) {
        SceneObject& b = scene.createObject("Level" + std::to_string(i + 1), &content.transform());
        // Ten columns 170 apart and rows 240 apart, going down as y falls. Button 38 (i = 37) is
        // in column 7 of row 3, at (1280, -840). At 150 x 200 the buttons leave gaps of 20 and 40.
        const Vec2 cell{static_cast<float>(i % 10) * 170.0f + 90,
                        -static_cast<float>(i / 10) * 240.0f - 120};
        rectOn(b, {0, 1}, {0, 1}, cell, {150, 200});
        b.addComponent<UIImage>()->cornerRadius = 16;
        b.addComponent<UIButton>();
        SceneObject& label = scene.createObject("Text", &b.transform());
        rectOn(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        UIText* t = label.addComponent<UIText>();
        t->text = std::to_string(i + 1);
        t->fontSize = 64;
        t->alignment = TextAlignment::MiddleCenter;
        SceneObject& lock = scene.createObject("LockIcon", &b.transform());
        rectOn(lock, {1, 1}, {1, 1}, {-30, -30}, {48, 48});
        lock.addComponent<UIImage>()->color = {0.2f, 0.2f, 0.2f, 0.8f};
    }
}

void BM_LevelGridDrawList(benchmark::State& state) {
    buildLevelGrid();
    DrawList2D list;
    // An untimed first build, so work done only on first use stays out of the loop, which then
    // reuses the same list.
    UiSystem::buildDrawList(list, 1280, 720);
    for (auto _ : state) {
        UiSystem::buildDrawList(list, 1280, 720);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Each quad has four vertices; the count is that of the last list built.
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    SceneManager::reset();
}
BENCHMARK(BM_LevelGridDrawList)->Unit(benchmark::kMicrosecond);

void BM_LevelGridPointer(benchmark::State& state) {
    buildLevelGrid();
    UiSystem::setScreenSize(1280, 720);
    // The pointer is put at the middle of the screen once, before the loop, so every pass handles
    // the same resting pointer.
    InputControl::mouseMotion({640, 360}, {0, 0});
    InputControl::beginFrame(1.0f / 60.0f);
    for (auto _ : state) {
        UiSystem::processPointer();
    }
    // The UI system is reset while the objects it worked on still exist.
    UiSystem::reset();
    SceneManager::reset();
}
BENCHMARK(BM_LevelGridPointer)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace jobsite

BENCHMARK_MAIN();

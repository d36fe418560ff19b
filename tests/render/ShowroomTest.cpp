#include "RenderTestScene.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <set>

namespace jobsite {
namespace {

using test::RenderContext;

// The showroom from content: it loads without errors, holds its thousand primitives, and
// draws a sky over a lit yard.
TEST(Showroom, LoadsAndDrawsSkyOverTheYard) {
    RenderContext& ctx = RenderContext::get();
    ASSERT_TRUE(ctx.ok());
    SceneManager::reset();
    LogCapture log;
    ContentLoader::install(JOBSITE_CONTENT_DIR);
    ASSERT_TRUE(SceneManager::loadNow("Showroom"));
    for (const auto& line : log.lines()) {
        ADD_FAILURE() << line;
    }
    EXPECT_GE(MeshRenderer::all().size(), 1000u);

    ASSERT_TRUE(ctx.renderer().screenshot(test::outputPath("render_showroom.png")));
    EXPECT_GT(ctx.renderer().stats().instances, 500);
    EXPECT_GT(ctx.renderer().stats().culled, 0) << "part of the yard is behind the camera";
    Image img;
    ASSERT_TRUE(ImageFile::readPng(test::outputPath("render_showroom.png"), img));
    ASSERT_EQ(img.width, 640);

    // Sky: blue above. Yard: below the horizon, many distinct colours (not one flat fill).
    EXPECT_GT(img.at(320, 3, 2), img.at(320, 3, 0));
    std::set<int> colours;
    for (int y = img.height / 2; y < img.height; y += 6) {
        for (int x = 0; x < img.width; x += 6) {
            colours.insert((img.at(x, y, 0) >> 5) << 6 | (img.at(x, y, 1) >> 5) << 3 |
                           (img.at(x, y, 2) >> 5));
        }
    }
    EXPECT_GT(colours.size(), 12u) << "a yard of many materials, lit and shadowed";
    SceneManager::reset();
}

// The showroom's UI panel draws over the yard: its amber title lands where the title's box is,
// and its button works as a player's click would.
TEST(Showroom, UiPanelTextDrawsWhereItsBoxIsAndTheButtonWorks) {
    RenderContext& ctx = RenderContext::get();
    ASSERT_TRUE(ctx.ok());
    SceneManager::reset();
    ContentLoader::install(JOBSITE_CONTENT_DIR);
    ASSERT_TRUE(SceneManager::loadNow("Showroom"));
    DrawList2D ui;
    UiSystem::buildDrawList(ui, 640, 360);
    ctx.renderer().setUiDrawList(&ui);
    ASSERT_TRUE(ctx.renderer().screenshot(test::outputPath("render_showroom_ui.png")));
    ctx.renderer().setUiDrawList(nullptr);
    Image img;
    ASSERT_TRUE(ImageFile::readPng(test::outputPath("render_showroom_ui.png"), img));

    // The panel is 40 reference units in from the top-left corner of a 1920x1080 canvas, a
    // third of that here; the title sits in its top 30 px.
    auto amber = [&](int x, int y) {
        return img.at(x, y, 0) > 180 && img.at(x, y, 1) > 100 && img.at(x, y, 1) < 200 &&
               img.at(x, y, 2) < 90;
    };
    int titlePixels = 0;
    for (int y = 15; y < 45; ++y) {
        for (int x = 20; x < 200; ++x) {
            titlePixels += amber(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(titlePixels, 150) << "the title's glyphs";
    // The panel's dark backing around the text.
    EXPECT_LT(img.at(110, 62, 0), 80);

    const RenderSettings& settings = RenderSettings::current();
    ASSERT_TRUE(settings.fog);
    EXPECT_TRUE(UiSystem::clickAt("/Canvas/Info Panel/Fog Button"));
    EXPECT_FALSE(RenderSettings::current().fog);
    SceneManager::reset();
}

} // namespace
} // namespace jobsite

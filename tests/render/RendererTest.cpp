#include "RenderTestScene.h"
#include "engine/content/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/DrawListBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace jobsite {
namespace {

using test::RenderContext;

// Each test gets a new fixture object from gtest, but the renderer and the scene manager outlive
// it. The state they carry is therefore cleared on both sides of the test body, and neither order
// nor selection of tests decides what a frame shows.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        // A fatal failure in SetUp makes gtest skip the test body, so a test does not try to draw
        // without a context.
        ASSERT_TRUE(RenderContext::get().ok()) << "no offscreen OpenGL context";
    }
    void TearDown() override {
        // The UI tests hand over the address of a list that lives in the test body and is gone by
        // now. Without this line the next test's frame would draw from a dangling pointer.
        RenderContext::get().renderer().setUiDrawList(nullptr);
        SceneManager::reset();
    }

    // Draws the current scene to a file in the test output folder and reads that file back, so the
    // picture stays there to be looked at. The checks are EXPECT because gtest's ASSERT macros
    // work only in functions returning void; after a failure the caller still gets an image, which
    // its own size or colour checks then have to reject.
    Image shoot(const std::string& name) {
        std::string path = test::outputPath(name);
        EXPECT_TRUE(RenderContext::get().renderer().screenshot(path));
        Image image;
        EXPECT_TRUE(ImageFile::readPng(path, image));
        return image;
    }
};

// Where pixels of one dominant colour sit, as a mean position (y from the top).
struct Blob {
    // With a count of 0 the position stays at 0, 0, which looks like the top-left corner. Check
    // the count before trusting the position.
    int count = 0;
    float x = 0, y = 0;
};

// Sums the coordinates of the matching pixels and divides once at the end. Matches at (2, 0) and
// (4, 0) give count 2, x 3 and y 0. The predicate gets red, green and blue as bytes from 0 to 255.
template <class Pred> Blob find(const Image& img, Pred pred) {
    Blob b;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (pred(img.at(x, y, 0), img.at(x, y, 1), img.at(x, y, 2))) {
                ++b.count;
                b.x += static_cast<float>(x);
                b.y += static_cast<float>(y);
            }
        }
    }
    // Without this guard an empty match would divide 0 by 0 and turn the position into NaN.
    if (b.count > 0) {
        b.x /= static_cast<float>(b.count);
        b.y /= static_cast<float>(b.count);
    }
    return b;
}

TEST_F(RendererTest, SceneHasSkyAboveGroundAndKeepsSides) {
    test::buildMarkerScene();
    Image img = shoot("render_markers.png");
    const int w = RenderContext::kWidth, h = RenderContext::kHeight;
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);

    // Sky at the top: blue-ish and bright. Ground at the bottom: warm, darker than the sky.
    int topR = img.at(w / 2, 2, 0), topB = img.at(w / 2, 2, 2);
    // Row h - 3 is the third from the bottom, as row 2 is the third from the top, which keeps both
    // samples off the very edge.
    int bottomR = img.at(w / 2, h - 3, 0), bottomB = img.at(w / 2, h - 3, 2);
    EXPECT_GT(topB, topR) << "sky should be blue";
    EXPECT_GT(topB, 120);
    EXPECT_GE(bottomR, bottomB) << "ground should be warm";
    // The plain sum of the three channels serves as brightness here.
    EXPECT_LT(bottomR + img.at(w / 2, h - 3, 1) + bottomB,
              img.at(w / 2, 2, 0) + img.at(w / 2, 2, 1) + topB);

    // The three colour tests exclude each other: red needs green below 70 while yellow needs it
    // above 120, and blue needs red below 80 while the others need it above 120. No pixel can
    // count for two markers.
    Blob red = find(img, [](int r, int g, int b) { return r > 120 && g < 70 && b < 70; });
    Blob blue = find(img, [](int r, int g, int b) { return b > 120 && r < 80 && g < 110; });
    Blob yellow = find(img, [](int r, int g, int b) { return r > 150 && g > 120 && b < 80; });
    // Fatal, because the positions below mean nothing for a marker that was not found.
    ASSERT_GT(red.count, 50);
    ASSERT_GT(blue.count, 50);
    ASSERT_GT(yellow.count, 20);
    // In a frame 640 pixels wide the red mean has to lie right of 384 and the blue one left of
    // 256, so a mirrored picture fails both checks.
    EXPECT_GT(red.x, w * 0.6f) << "+x must be on the right";
    EXPECT_LT(blue.x, w * 0.4f) << "-x must be on the left";
    // Rows count downwards from the top, so the higher marker has the smaller y.
    EXPECT_LT(yellow.y, red.y - h * 0.1f) << "+y must be up";
}

// Every quality preset draws the same picture, in its own way (no shadows for Low, larger
// maps above).
TEST_F(RendererTest, EveryQualityPresetDrawsTheScene) {
    test::buildMarkerScene();
    // The level is global to the application; it is remembered here and put back after the loop so
    // that later tests draw at the level they expect.
    const int level = Application::qualityLevel();
    const auto& presets = Application::qualityPresets();
    for (int i = 0; i < static_cast<int>(presets.size()); ++i) {
        // Adds the preset's name to any failure inside this pass of the loop.
        SCOPED_TRACE(presets[static_cast<std::size_t>(i)].name);
        Application::setQualityLevel(i);
        Image img = shoot("render_quality_" + std::to_string(i) + ".png");
        ASSERT_EQ(img.width, RenderContext::kWidth);
        EXPECT_GT(img.at(img.width / 2, 2, 2), img.at(img.width / 2, 2, 0)) << "sky";
        Blob red = find(img, [](int r, int g, int b) { return r > 120 && g < 70 && b < 70; });
        EXPECT_GT(red.count, 50);
        EXPECT_GT(red.x, img.width * 0.6f);
    }
    Application::setQualityLevel(level);
}

TEST_F(RendererTest, EmptyFrameWithoutCameraAndNothingCrashesOnBadUiCommands) {
    Image img = shoot("render_no_camera.png");
    EXPECT_LT(img.at(10, 10, 0), 50) << "a near-black frame";

    DrawList2D list;
    // A red triangle with its right angle at (50, 0), covering the points where y is not above x.
    list.vertices = {{{0, 0}, {0, 0}, {1, 0, 0, 1}},
                     {{50, 0}, {1, 0}, {1, 0, 0, 1}},
                     {{50, 50}, {1, 1}, {1, 0, 0, 1}}};
    list.indices = {0, 1, 2};
    // The second and third values are the first index and the index count, so this command draws
    // the whole triangle. It comes before the two bad ones, and its pixels prove that they did not
    // spoil the frame.
    list.commands.push_back({kWhiteTexture, 0, 3, false, {}, false});
    // Starts at index 2 and asks for 9, which would reach index 10 in a list of 3.
    list.commands.push_back({kWhiteTexture, 2, 9, false, {}, false});  // past the end
    list.commands.push_back({12345, 0, 3, true, {0, 0, 0, 0}, false}); // empty clip, bad id
    RenderContext::get().renderer().setUiDrawList(&list);
    img = shoot("render_ui_bad.png");
    // Column 40, about four pixels above the bottom edge, is inside the triangle only if y grows
    // upwards from the bottom. With a top-left origin the triangle would sit in the first 50 rows
    // and this pixel would stay dark.
    EXPECT_GT(img.at(40, RenderContext::kHeight - 5, 0), 200); // bottom-left origin
}

// The UI draws over the scene in window pixels from the bottom left, clipped where asked,
// with coverage textures tinting by the command's colour.
TEST_F(RendererTest, UiDrawListBlendsClipsAndUsesCoverage) {
    test::buildMarkerScene();
    TextureImage coverage;
    coverage.width = 2;
    coverage.height = 1;
    coverage.channels = 1;
    // One byte per texel: the left one covers fully, the right one not at all.
    coverage.pixels = {255, 0};
    TextureId font = TextureStore::create(coverage);

    DrawList2D list;
    // Appends a rectangle as four corners, anticlockwise from lo, and two triangles sharing the
    // diagonal from lo to hi. It returns where its six indices begin, which the draw command
    // needs. For the second rectangle the vertices start at 4 and the indices at 6.
    auto quad = [&](Vec2 lo, Vec2 hi, Color c, Vec2 uvLo, Vec2 uvHi) {
        uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({lo, uvLo, c});
        list.vertices.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, c});
        list.vertices.push_back({hi, uvHi, c});
        list.vertices.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, c});
        uint32_t first = static_cast<uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
        return first;
    };
    // An opaque green square at the bottom left, half of it clipped away.
    uint32_t a = quad({0, 0}, {40, 40}, {0, 1, 0, 1}, {0, 0}, {1, 1});
    // The clip ends at x = 20, so of the square's 40 columns the left 20 remain. The samples at x
    // = 10 and x = 30 below lie on either side of that edge.
    list.commands.push_back({kWhiteTexture, a, 6, true, {0, 0, 20, 40}, false});
    // A half-transparent white square at the top right.
    const float w = RenderContext::kWidth, h = RenderContext::kHeight;
    uint32_t b = quad({w - 40, h - 40}, {w, h}, {1, 1, 1, 0.5f}, {0, 0}, {1, 1});
    list.commands.push_back({kWhiteTexture, b, 6, false, {}, false});
    // Magenta text coverage: the left texel covers, the right does not.
    uint32_t c = quad({100, 0}, {140, 20}, {1, 0, 1, 1}, {0.25f, 0.5f}, {0.25f, 0.5f});
    list.commands.push_back({font, c, 6, false, {}, true});
    // In a texture two texels wide the texel centres are at u = 0.25 and u = 0.75. Giving all four
    // corners the same coordinate makes the whole rectangle read a single texel.
    uint32_t d = quad({150, 0}, {190, 20}, {1, 0, 1, 1}, {0.75f, 0.5f}, {0.75f, 0.5f});
    list.commands.push_back({font, d, 6, false, {}, true});
    RenderContext::get().renderer().setUiDrawList(&list);

    Image img = shoot("render_ui.png");
    // Reads a pixel by its height above the bottom edge, as the UI counts, although the image
    // stores its top row first: height 0 is row img.height - 1.
    auto px = [&](int x, int yFromBottom, int ch) {
        return img.at(x, img.height - 1 - yFromBottom, ch);
    };
    EXPECT_EQ(px(10, 20, 1), 255);
    EXPECT_EQ(px(10, 20, 0), 0);
    EXPECT_NE(px(30, 20, 1), 255) << "clipped half must show the scene";
    int blended = px(RenderContext::kWidth - 20, RenderContext::kHeight - 10, 0);
    // Opaque white would read 255 here, and a missing square would leave the sky's own red.
    EXPECT_GT(blended, 150);
    EXPECT_LT(blended, 250) << "half alpha over the sky";
    EXPECT_EQ(px(120, 10, 0), 255);
    EXPECT_EQ(px(120, 10, 1), 0);
    // Magenta has no green, so any green at this spot must come from the scene.
    EXPECT_NE(px(170, 10, 1), 0) << "no coverage: the scene shows";
}

TEST_F(RendererTest, LinesAndMovingObjectsDraw) {
    test::buildMarkerScene();
    SceneObject& rope = SceneManager::active().createObject("Rope");
    auto* line = rope.addComponent<LineRenderer>();
    line->positions = {{0, 0, 2}, {0, 4, 2}};
    line->startWidth = line->endWidth = 0.3f;
    Renderer& renderer = RenderContext::get().renderer();
    // This first frame fills the cached sun map, so the counter read next is a baseline that later
    // frames can be compared with.
    renderer.renderFrame();
    int drawsBefore = renderer.stats().staticShadowDraws;

    // A box that moves every frame leaves the cached sun map (one redraw) and goes into the
    // per-frame map; the cached map is not redrawn again while it keeps moving.
    SceneObject* right = SceneManager::active().find("Right");
    ASSERT_NE(right, nullptr);
    for (int i = 0; i < 5; ++i) {
        // The first pass sets z to 0 and each later one adds 0.1, so the box ends at z = 0.4.
        right->transform().setPosition({3, 1, static_cast<float>(i) * 0.1f});
        renderer.renderFrame();
    }
    EXPECT_EQ(renderer.stats().staticShadowDraws, drawsBefore + 1);
    EXPECT_EQ(renderer.stats().movingCasters, 1);

    Image img = shoot("render_line.png");
    Blob dark = find(img, [](int r, int g, int b) { return r + g + b < 60; });
    EXPECT_GT(dark.count, 30) << "the black rope";
    // The rope stands at x = 0, which this view shows in the middle column. The mean may be off by
    // 30 pixels, since other dark pixels count too.
    EXPECT_NEAR(dark.x, RenderContext::kWidth / 2, 30);
}

// An opaque panel goes into the depth buffer ahead of the 3D, so nothing under it is shaded;
// a translucent one, text and a clipped-away part do not; the picture is the same as
// without it, to the byte.
TEST_F(RendererTest, OpaqueUiHidesTheSceneFromShadingButNotFromSight) {
    test::buildMarkerScene();
    const float w = RenderContext::kWidth, h = RenderContext::kHeight;
    DrawList2D list;
    DrawListBuilder out(list);
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto rect = [](Vec2 lo, Vec2 hi, Vec2(&corners)[4]) {
        corners[0] = lo;
        corners[1] = {hi.x, lo.y};
        corners[2] = hi;
        corners[3] = {lo.x, hi.y};
    };
    Vec2 corners[4];
    rect({0, 0}, {w * 0.5f, h * 0.5f}, corners); // a quarter of the window, over the ground
    out.quad(kWhiteTexture, false, corners, uvs, {0.2f, 0.3f, 0.4f, 1}, true);
    rect({w * 0.5f, 0}, {w, h * 0.5f}, corners);
    out.quad(kWhiteTexture, false, corners, uvs, {0.2f, 0.3f, 0.4f, 0.6f}, true);
    out.setClip(Vec4(0, h * 0.5f, w * 0.5f, 0)); // clipped to nothing
    rect({0, h * 0.5f}, {w * 0.5f, h}, corners);
    out.quad(kWhiteTexture, false, corners, uvs, {1, 1, 1, 1}, true);
    ASSERT_EQ(list.occluders.size(), 2u);

    Renderer& renderer = RenderContext::get().renderer();
    renderer.setUiDrawList(&list);
    auto fragments = [&](bool occluders) {
        RenderPasses passes;
        passes.countFragments = true;
        passes.uiOccluders = occluders;
        renderer.setPasses(passes);
        renderer.renderFrame();
        return renderer.stats().opaqueFragments;
    };
    long shaded = fragments(true);
    long all = fragments(false);
    EXPECT_LT(shaded, all - static_cast<long>(w * h * 0.2f)) << "the quarter under the panel";

    renderer.setPasses({});
    Image with = shoot("render_ui_occluded.png");
    RenderPasses without;
    without.uiOccluders = false;
    renderer.setPasses(without);
    Image plain = shoot("render_ui_unoccluded.png");
    renderer.setPasses({});
    EXPECT_EQ(with.pixels, plain.pixels);
}

// Slabs lying level (the ground, roads) are drawn after everything else, so the ground under
// a crate is never shaded, whatever order the scene lists them in.
TEST_F(RendererTest, GroundUnderWhatStandsOnItIsNeverShaded) {
    Scene& scene = SceneManager::active();
    auto slab = [&](const char* name, Vec3 position, Vec3 size, Color color) {
        SceneObject& o = scene.createObject(name);
        o.transform().setPosition(position);
        auto* r = o.addComponent<MeshRenderer>();
        r->size = size;
        auto m = std::make_shared<Material>();
        m->color = color;
        r->setMaterial(m);
    };
    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>()->intensity = 1.1f;
    SceneObject& cam = scene.createObject("Camera");
    cam.transform().setPosition({0, 2, -10});
    cam.addComponent<Camera>();
    slab("Ground", {0, -0.5f, 0}, {200, 1, 200}, {0.45f, 0.42f, 0.36f, 1});

    Renderer& renderer = RenderContext::get().renderer();
    auto fragments = [&] {
        RenderPasses passes;
        passes.countFragments = true;
        renderer.setPasses(passes);
        renderer.renderFrame();
        renderer.setPasses({});
        return renderer.stats().opaqueFragments;
    };
    const long groundAlone = fragments();
    ASSERT_GT(groundAlone, RenderContext::kWidth * RenderContext::kHeight / 4);
    // Low crates below the eye: all of each stands in front of the ground on screen.
    for (int i = 0; i < 4; ++i) {
        slab(("Crate" + std::to_string(i)).c_str(), {-4.5f + 3.0f * static_cast<float>(i), 0.5f, 0},
             {2, 1, 2}, {0.85f, 0.1f, 0.1f, 1});
    }
    const long withCrates = fragments();
    EXPECT_LE(withCrates, groundAlone + groundAlone / 100);
}

// Every shader a scene's batches can need at the preset is built in its first frame, so a
// machine that starts to move (and brings the per-frame map in) does not stall a later one.
TEST_F(RendererTest, FirstFrameBuildsTheShadersOfMotion) {
    test::buildMarkerScene();
    int level = Application::qualityLevel();
    Application::setQualityLevel(2); // High: the per-frame map of moving objects
    Renderer fresh(RenderContext::get().window());
    ASSERT_TRUE(fresh.init());
    fresh.renderFrame();
    EXPECT_EQ(fresh.stats().movingCasters, 0);
    int built = fresh.stats().litVariants;

    SceneObject* right = SceneManager::active().find("Right");
    ASSERT_NE(right, nullptr);
    for (int i = 1; i <= 5; ++i) {
        right->transform().setPosition({3, 1, static_cast<float>(i) * 0.1f});
        fresh.renderFrame();
    }
    EXPECT_EQ(fresh.stats().movingCasters, 1);
    EXPECT_EQ(fresh.stats().litVariants, built) << "a shader was built after the first frame";
    Application::setQualityLevel(level);
}

// A machine that has just stopped still counts as moving for a while, but its shadow map is
// not drawn again until something in it moves.
TEST_F(RendererTest, MovingMapIsRedrawnOnlyWhileItsCastersMove) {
    test::buildMarkerScene();
    int level = Application::qualityLevel();
    Application::setQualityLevel(2);
    Renderer& renderer = RenderContext::get().renderer();
    renderer.renderFrame();
    SceneObject* right = SceneManager::active().find("Right");
    ASSERT_NE(right, nullptr);
    int before = renderer.stats().movingMapDraws;
    for (int i = 1; i <= 5; ++i) {
        right->transform().setPosition({3, 1, static_cast<float>(i) * 0.1f});
        renderer.renderFrame();
    }
    EXPECT_EQ(renderer.stats().movingMapDraws, before + 5);
    for (int i = 0; i < 5; ++i) {
        renderer.renderFrame();
    }
    EXPECT_EQ(renderer.stats().movingCasters, 1) << "still in the per-frame map";
    EXPECT_EQ(renderer.stats().movingMapDraws, before + 5) << "redrawn with nothing moving";
    right->transform().setPosition({3, 1, 0.8f});
    renderer.renderFrame();
    EXPECT_EQ(renderer.stats().movingMapDraws, before + 6);
    Application::setQualityLevel(level);
}

// A body at rest that the solver nudges by fractions of a millimetre stays in the cached map;
// one creeping along a little each frame adds up to a move, and leaves that map once it has
// gone further than a third of its texel (until then its old shadow there cannot be told
// from its new one).
TEST_F(RendererTest, JitterIsNotMotionButCreepingIs) {
    test::buildMarkerScene();
    Renderer& renderer = RenderContext::get().renderer();
    renderer.renderFrame();
    int drawsBefore = renderer.stats().staticShadowDraws;
    SceneObject* right = SceneManager::active().find("Right");
    ASSERT_NE(right, nullptr);
    Vec3 rest = right->transform().position();

    for (int i = 0; i < 20; ++i) {
        right->transform().setPosition(rest + Vec3(0, (i % 2) * 2e-4f, 0));
        renderer.renderFrame();
    }
    EXPECT_EQ(renderer.stats().staticShadowDraws, drawsBefore) << "jitter redrew the cached map";
    EXPECT_EQ(renderer.stats().movingCasters, 0);

    for (int i = 1; i <= 20; ++i) {
        right->transform().setPosition(rest + Vec3(static_cast<float>(i) * 3e-4f, 0, 0));
        renderer.renderFrame();
    }
    EXPECT_EQ(renderer.stats().movingCasters, 1) << "a slow mover is still moving";
    EXPECT_EQ(renderer.stats().staticShadowDraws, drawsBefore) << "6 mm: a fraction of a texel";
    right->transform().setPosition(rest + Vec3(0.3f, 0, 0));
    renderer.renderFrame();
    EXPECT_EQ(renderer.stats().staticShadowDraws, drawsBefore + 1) << "30 cm: more than a texel";
    EXPECT_EQ(renderer.stats().movingCasters, 1);
}

// Lamps light the ground within their reach, a spot only inside its cone; whatever no lamp
// reaches is drawn with the same code as without lamps, to the byte.
TEST_F(RendererTest, LampsLightWhatTheyReachAndNothingElse) {
    test::buildMarkerScene();
    Renderer& renderer = RenderContext::get().renderer();
    // Has to be taken before the lamps exist, as every gain below is measured against this
    // picture.
    Image before = shoot("render_lamps_off.png");
    EXPECT_EQ(renderer.stats().lampInstances, 0);

    // Both lamps share intensity, angle and direction, and cast no shadows, so range and cone
    // alone decide what they light.
    auto lamp = [](const char* name, LightType type, Vec3 at, float range) {
        SceneObject& o = SceneManager::active().createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({90, 0, 0}); // shining down
        Light* l = o.addComponent<Light>();
        l->type = type;
        l->range = range;
        l->intensity = 4;
        l->spotAngle = 30;
        l->shadows = LightShadows::None;
    };
    lamp("Point", LightType::Point, {3, 0.5f, -5}, 2.5f);
    lamp("Spot", LightType::Spot, {-3, 2, -6}, 4);
    Image after = shoot("render_lamps_on.png");
    EXPECT_EQ(renderer.stats().lampInstances, 1) << "the ground alone is within reach";

    const Camera& camera = *Camera::main();
    // The same projection and view as the frame, built with the image's own aspect ratio, so that
    // a world point can be turned into the pixel that shows it.
    Mat4 viewProj = camera.projectionMatrix(static_cast<float>(after.width) / after.height) *
                    camera.viewMatrix();
    // Projects a world point and returns how much its pixel brightened, summed over the three
    // channels. Dividing by w gives -1 to 1, which is scaled to the image size with y flipped
    // because rows run downwards. A point at the centre of the view lands on (320, 180) in a 640
    // by 360 frame.
    auto gain = [&](Vec3 world) {
        Vec4 clip = viewProj * Vec4(world, 1);
        int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * after.width);
        int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * after.height);
        int sum = 0;
        for (int c = 0; c < 3; ++c) {
            sum += after.at(x, y, c) - before.at(x, y, c);
        }
        return sum;
    };
    struct Case {
        const char* what;
        Vec3 at;
        bool lit;
    };
    // The unlit points follow from distances. The third lies 2.7 from the spot, inside its range
    // of 4, but 42 degrees off its axis. The fourth is about 3.5 from the point lamp, whose range
    // is 2.5. The box is about 4.3 from the point lamp and more than 6 from the spot.
    const Case cases[] = {
        {"ground under the point lamp", {3, 0, -5}, true},
        {"ground under the spot", {-3, 0, -6}, true},
        {"ground in the spot's range, outside its cone", {-3, 0, -4.2f}, false},
        {"ground beyond the point lamp's range", {3, 0, -1.5f}, false},
        {"the red box, out of every lamp's reach", {3, 1, -0.75f}, false},
    };
    for (const Case& c : cases) {
        if (c.lit) {
            EXPECT_GT(gain(c.at), 40) << c.what;
        } else {
            EXPECT_EQ(gain(c.at), 0) << c.what;
        }
    }
}

// Glass mixes with what is behind it in linear colour, as light does: half-clear glass over
// a box gives the mean of the two lights, not of their encoded bytes.
TEST_F(RendererTest, TransparentSurfacesBlendInLinearColour) {
    test::buildMarkerScene();
    SceneObject& pane = SceneManager::active().createObject("Glass");
    pane.transform().setPosition({3, 1, -1.5f}); // in front of the red box
    auto* r = pane.addComponent<MeshRenderer>();
    r->size = {1, 1, 0.05f};
    // A shadow from the pane would darken the box behind it in some shots and not in others, and
    // the pictures could no longer be compared.
    r->castShadows = false;
    auto glass = std::make_shared<Material>();
    glass->color = {0.1f, 0.9f, 0.2f, 1};
    r->setMaterial(glass);
    const Camera& camera = *Camera::main();
    // Three pictures of one view follow: the pane opaque, no pane at all, and the pane at half
    // alpha. The first two supply the colours from which the third is predicted.
    Image opaque = shoot("render_glass_opaque.png");
    Mat4 viewProj = camera.projectionMatrix(static_cast<float>(opaque.width) / opaque.height) *
                    camera.viewMatrix();
    Vec4 clip = viewProj * Vec4(3, 1, -1.5f, 1);
    int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * opaque.width);
    int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * opaque.height);
    r->setEnabled(false);
    Image behind = shoot("render_glass_none.png");
    r->setEnabled(true);
    // The renderer component shares this material, so the change reaches the pane without setting
    // it again.
    glass->color.a = 0.5f;
    Image half = shoot("render_glass_half.png");
    for (int c = 0; c < 3; ++c) {
        // Decodes both bytes to linear light, averages them and encodes the result as sRGB. For
        // bytes 0 and 255 the mean light is 0.5, which encodes to about 188, whereas averaging the
        // bytes would give about 128. The tolerance of 3 tells the two apart.
        float mixed = 0.5f * colorspace::toLinear(opaque.at(x, y, c) / 255.0f) +
                      0.5f * colorspace::toLinear(behind.at(x, y, c) / 255.0f);
        float expected =
            mixed <= 0.0031308f ? mixed * 12.92f : 1.055f * std::pow(mixed, 1 / 2.4f) - 0.055f;
        EXPECT_NEAR(half.at(x, y, c), expected * 255.0f, 3.0f) << "channel " << c;
    }
    // If pane and box had nearly the same green, both ways of mixing would agree and the checks
    // above would prove little.
    EXPECT_GT(std::abs(opaque.at(x, y, 1) - behind.at(x, y, 1)), 60) << "the glass shows";
}

TEST(TextureStore, LoadsPngsOnceAndFallsBackToWhite) {
    Image img;
    img.width = 2;
    img.height = 2;
    // Four RGBA pixels with the top row first: red and green, then blue and white.
    img.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string root = ::testing::TempDir();
    // The content root is global, so the old one is kept and restored at the end.
    std::string previousRoot = Assets::contentRoot();
    Assets::setContentRoot(root);
    std::string path = "texture_store_2x2.png";
    ASSERT_TRUE(ImageFile::writePng(root + "/" + path, img));
    TextureId id = TextureStore::loadPng(path);
    // The white texture is what a failed load returns, so getting another id shows that the file
    // was read.
    ASSERT_NE(id, kWhiteTexture);
    EXPECT_EQ(TextureStore::loadPng(path), id);
    const TextureImage* t = TextureStore::get(id);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width, 2);
    // Stored bottom row first: the file's bottom-left pixel (blue) comes first.
    EXPECT_EQ(t->pixels[2], 255);
    EXPECT_EQ(t->pixels[0], 0);

    // Capturing starts before the failing load so that its message, which must name the path, is
    // caught.
    LogCapture log;
    EXPECT_EQ(TextureStore::loadPng("no/such.png"), kWhiteTexture);
    EXPECT_TRUE(log.contains("no/such.png"));
    EXPECT_EQ(TextureStore::loadPng("../outside.png"), kWhiteTexture);
    EXPECT_EQ(TextureStore::get(999999), nullptr);
    Assets::setContentRoot(previousRoot);
}

} // namespace
} // namespace jobsite

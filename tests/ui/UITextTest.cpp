/*
 * Checks text from raw UTF-8 bytes to drawn quads. The earlier tests call TextLayout directly with
 * a style and a box, and judge the glyphs, line count and extent it returns. The last two go
 * through the fixture's frame loop: they put components on an element, run frames(), then read the
 * draw list and look up the texture its first command names. Layout and drawing both have y
 * growing upward, so the top of a box is its larger y.
 */
#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTextures.h"

namespace jobsite {
namespace {

using UITextTest = UiFixture;

TEST_F(UITextTest, TurkishLettersAllHaveGlyphs) {
    // Twelve letters of two bytes each, so working per byte would give 24 glyphs instead of 12.
    // Checking index 0 and index 3 also pins the order.
    const std::string letters = "şğıİöüçŞĞÖÜÇ";
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        TextStyle style;
        style.fontSize = 32;
        style.bold = bold;
        const TextLayoutResult r = TextLayout::layout(letters, style, {0, 0, 1000, 100}, 1);
        EXPECT_EQ(r.missing, 0);
        ASSERT_EQ(r.glyphs.size(), 12u);
        EXPECT_EQ(r.glyphs[0].codepoint, 0x15Fu); // ş
        EXPECT_EQ(r.glyphs[3].codepoint, 0x130u); // İ
        for (const LaidGlyph& g : r.glyphs) {
            // A real width rules out an empty placeholder, and v must grow from min to max for the
            // letter to cover some height of its texture.
            EXPECT_GT(g.max.x - g.min.x, 2.0f);
            EXPECT_GT(g.uvMax.y, g.uvMin.y);
        }
    }
    // A letter the face lacks is counted, not drawn as a box.
    const TextLayoutResult lacking = TextLayout::layout("a\u4E2Db", {}, {0, 0, 500, 50}, 1);
    EXPECT_EQ(lacking.missing, 1);
    EXPECT_EQ(lacking.glyphs.size(), 2u);
}

TEST_F(UITextTest, Utf8DecodingSurvivesBrokenBytes) {
    // In the broken rows a bad byte becomes one U+FFFD and decoding resumes at the next byte: 0xC0
    // 0xAF gives two of them, not a slash, and the '!' survives. When adding rows, do not let a
    // hex digit follow a \x escape, or it becomes part of the escape.
    struct Row {
        const char* label;
        std::string bytes;
        std::vector<uint32_t> expected;
    } rows[] = {
        {"two-byte letters", "şİ", {0x15F, 0x130}},
        {"stray continuation byte", "a\x80z", {'a', 0xFFFD, 'z'}},
        {"truncated sequence at the end", "a\xC5", {'a', 0xFFFD}},
        {"overlong encoding", "\xC0\xAF!", {0xFFFD, 0xFFFD, '!'}},
        {"four-byte", "\xF0\x9F\x98\x80", {0x1F600}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(TextLayout::decodeUtf8(r.bytes), r.expected);
    }
}

TEST_F(UITextTest, AlignmentPlacesTheLinesInTheBox) {
    const Vec4 box{0, 0, 400, 200};
    const float tolerance = 0.5f;
    // The enum values form a 3 × 3 grid: a % 3 is the column (left, centre, right) and a / 3 the
    // row (top, middle, bottom). Value 5 is column 2, row 1, so the text must end at x = 400 and
    // be centred on y = 100.
    for (int a = 0; a < 9; ++a) {
        const auto alignment = static_cast<TextAlignment>(a);
        // Indexing by value needs the name table to be in the order of the enum values.
        SCOPED_TRACE(std::string(enumNames(alignment)[static_cast<size_t>(a)].first));
        TextStyle style;
        style.fontSize = 24;
        style.alignment = alignment;
        const TextLayoutResult r = TextLayout::layout("Vinç kolu", style, box, 1);
        ASSERT_FALSE(r.glyphs.empty());
        const Vec2 centre = (r.min + r.max) * 0.5f;
        switch (a % 3) {
        case 0:
            EXPECT_NEAR(r.min.x, box.x, tolerance);
            break;
        case 1:
            EXPECT_NEAR(centre.x, 200, tolerance);
            break;
        default:
            EXPECT_NEAR(r.max.x, box.z, tolerance);
            break;
        }
        switch (a / 3) {
        case 0:
            EXPECT_NEAR(r.max.y, box.w, tolerance);
            break;
        case 1:
            EXPECT_NEAR(centre.y, 100, tolerance);
            break;
        default:
            EXPECT_NEAR(r.min.y, box.y, tolerance);
            break;
        }
        // A glyph's quad may reach slightly past the measured extent, by 2 sideways and 1 up or
        // down, but no further.
        for (const LaidGlyph& g : r.glyphs) {
            EXPECT_GE(g.min.x, r.min.x - 2);
            EXPECT_LE(g.max.x, r.max.x + 2);
            EXPECT_GE(g.min.y, r.min.y - 1);
            EXPECT_LE(g.max.y, r.max.y + 1);
        }
    }
}

TEST_F(UITextTest, LinesBreakAtNewlinesAndBetweenWordsWhenWrapping) {
    TextStyle style;
    style.fontSize = 20;
    const Vec4 narrow{0, 0, 120, 400};
    const std::string text = "Seviye kilidi açıldı, tebrikler";
    const TextLayoutResult wrapped = TextLayout::layout(text, style, narrow, 1);
    EXPECT_GE(wrapped.lineCount, 3);
    for (const LaidGlyph& g : wrapped.glyphs) {
        EXPECT_LE(g.max.x, narrow.z + 1);
    }
    // Without wrapping the box width no longer breaks lines, so only the newline in the second
    // text starts a new one.
    style.wrap = false;
    EXPECT_EQ(TextLayout::layout(text, style, narrow, 1).lineCount, 1);
    EXPECT_EQ(TextLayout::layout("Yükleniyor\nBekleyin", style, narrow, 1).lineCount, 2);
    // A single word wider than the box breaks between letters rather than overflowing.
    style.wrap = true;
    const TextLayoutResult word =
        TextLayout::layout("Kaldırılamayanlardan", style, {0, 0, 60, 400}, 1);
    EXPECT_GE(word.lineCount, 3);
    for (const LaidGlyph& g : word.glyphs) {
        EXPECT_LE(g.max.x, 61);
    }
}

TEST_F(UITextTest, TheDrawListPutsATextsLettersInsideItsBox) {
    setWindow(1280, 720); // two thirds of a pixel per unit
    canvas->matchWidthOrHeight = 0;
    SceneObject& o = element("Readout", {{1, 0}, {1, 0}, {1, 0}, {-30, 30}, {300, 90}});
    UIText* text = o.addComponent<UIText>();
    text->text = "Yükseklik 1670";
    text->fontSize = 40;
    text->alignment = TextAlignment::MiddleCenter;
    text->color = {1, 0.5f, 0, 1};
    frames();

    // The box in pixels: right edge 1260, bottom 20, 200 × 60.
    const Vec4 box{1060, 20, 200, 60};
    EXPECT_TRUE(near4(boundsOf(o), box));
    ASSERT_FALSE(drawList.commands.empty());
    EXPECT_EQ(drawList.vertices.size(), 13u * 4u); // one quad per visible letter
    // The inverted start values let the first vertex set both corners.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vertex2D& v : drawList.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_EQ(v.color, text->color);
    }
    EXPECT_GE(lo.x, box.x);
    EXPECT_LE(hi.x, box.x + box.z);
    EXPECT_GE(lo.y, box.y);
    EXPECT_LE(hi.y, box.y + box.w);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, box.x + box.z * 0.5f, 2.0f);

    // The letters sample a coverage atlas that holds them.
    const DrawCommand2D& c = drawList.commands.front();
    EXPECT_TRUE(c.alphaTexture);
    EXPECT_EQ(drawList.commands.size(), 1u);
    const TextureImage* atlas = UiTextures::get(c.texture);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->channels, 1);
    // Vertices 0 and 2 are opposite corners of the first letter's quad, so the mean of their uv is
    // the letter's middle in the atlas.
    const Vertex2D& bl = drawList.vertices[0];
    const Vertex2D& tr = drawList.vertices[2];
    const Vec2 mid = (bl.uv + tr.uv) * 0.5f;
    int coverage = 0;
    // A single texel could fall between strokes, so a 5 × 5 block around the middle is summed.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(mid.x * atlas->width) + dx;
            const int y = static_cast<int>(mid.y * atlas->height) + dy;
            coverage += atlas->pixels[static_cast<size_t>(y * atlas->width + x)];
        }
    }
    EXPECT_GT(coverage, 0);

    text->setEnabled(false);
    frames();
    EXPECT_TRUE(drawList.vertices.empty());
}

TEST_F(UITextTest, ARoundedPanelIsNineQuadsWithSoftCornersAndTheButtonTint) {
    SceneObject& o =
        element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}});
    UIImage* img = o.addComponent<UIImage>();
    img->cornerRadius = 20;
    img->color = {0.2f, 0.4f, 0.6f, 1};
    UIButton* b = o.addComponent<UIButton>();
    // The button takes no input in this state, and its tint must reach the image on the same
    // object: colour × 0.78 and alpha × 0.5.
    b->interactable = false;
    frames();
    ASSERT_EQ(drawList.vertices.size(), 9u * 4u);
    const Color expected{0.2f * 0.78f, 0.4f * 0.78f, 0.6f * 0.78f, 0.5f};
    EXPECT_NEAR(drawList.vertices[0].color.r, expected.r, 1e-5f);
    EXPECT_NEAR(drawList.vertices[0].color.a, expected.a, 1e-5f);
    // The first vertex is the panel's lower left corner: (1920 - 300) / 2 = 810 and (1080 - 200) /
    // 2 = 440.
    EXPECT_EQ(drawList.vertices[0].position, Vec2(810, 440));
    const TextureImage* shape = UiTextures::get(drawList.commands.front().texture);
    ASSERT_NE(shape, nullptr);
    // Two corners of radius 20 and 2 pixels between them make 42. The pixels have four channels,
    // so offset 3 is the alpha of the first one.
    EXPECT_EQ(shape->width, 42);
    EXPECT_EQ(shape->pixels[3], 0);                                             // the very corner
    EXPECT_EQ(shape->pixels[static_cast<size_t>((21 * 42 + 21) * 4 + 3)], 255); // the middle
}

} // namespace
} // namespace jobsite

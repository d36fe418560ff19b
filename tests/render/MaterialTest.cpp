/*
 * Loads materials from JSON files in a temporary folder and checks the fields read, the emission
 * keyword, caching and the errors for bad content. The fixture points the process-wide content
 * root at that folder for each test and puts the old one back afterwards. Tests write a file
 * first, then load it by a path relative to the root.
 */
#include "engine/render/Material.h"

#include "engine/content/Assets.h"
#include "engine/core/Errors.h"
#include "engine/render/RenderTypes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace jobsite {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerRenderTypes();
        previousRoot_ = Assets::contentRoot();
        root_ = std::filesystem::path(::testing::TempDir()) / "material_test";
        std::filesystem::create_directories(root_ / "materials");
        Assets::setContentRoot(root_.string());
    }
    void TearDown() override { Assets::setContentRoot(previousRoot_); }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before a load.
        std::ofstream(root_ / "materials" / name) << text;
    }

    std::filesystem::path root_;
    std::string previousRoot_;
};

TEST_F(MaterialTest, LoadsFieldsAndEmissionKeywordFromAFile) {
    write("lamp.json", R"({"color": [1, 0.5, 0], "emissionColor": "#ffcc00",
        "keywords": ["_EMISSION"], "smoothness": 0.8, "metallic": 1})");
    auto m = Assets::load<Material>("materials/lamp.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->path(), "materials/lamp.json");
    // Three numbers leave alpha at 1. In the hex colour below, cc is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(m->emissionColor.g, 0.8f);
    EXPECT_TRUE(m->emissive());
    EXPECT_FLOAT_EQ(m->smoothness, 0.8f);
    // Emission follows the keyword: it turns off here although the emission colour is still set.
    m->disableKeyword(Material::kEmissionKeyword);
    EXPECT_FALSE(m->emissive());
    EXPECT_EQ(m->textureId(), kWhiteTexture);
    EXPECT_EQ(Assets::load<Material>("materials/lamp.json"), m) << "cached by path";
}

TEST_F(MaterialTest, BadFilesAreContentErrorsNamingTheFileAndField) {
    struct Row {
        const char* file;
        const char* json;
        const char* named;
    };
    const Row rows[] = {
        {"unknown.json", R"({"colour": [1, 1, 1]})", "colour"},
        {"wrong_type.json", R"({"color": "red"})", "color"},
        {"keywords.json", R"({"keywords": [1]})", "keywords"},
        {"smooth.json", R"({"smoothness": "high"})", "smoothness"},
        {"broken.json", R"({"color": )", "broken.json"},
    };
    for (const Row& r : rows) {
        write(r.file, r.json);
        try {
            Assets::load<Material>(std::string("materials/") + r.file);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << r.file << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(r.named), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace jobsite

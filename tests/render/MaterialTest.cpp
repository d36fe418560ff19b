#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

TEST(Material, ReadsFieldsAndEmissionKeyword) {
    std::string error;
    auto m = Material::fromJson(R"({"color": [1, 0.5, 0], "emissionColor": [0.2, 0.2, 0, 1],
        "keywords": ["_EMISSION"], "smoothness": 0.8, "metallic": 1})",
                                error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(m->emissive());
    EXPECT_FLOAT_EQ(m->smoothness, 0.8f);
    m->disableKeyword(Material::kEmissionKeyword);
    EXPECT_FALSE(m->emissive());
    EXPECT_EQ(m->textureId(), kWhiteTexture);
}

TEST(Material, RejectsUnknownFieldsAndWrongTypes) {
    struct Row {
        const char* json;
        const char* errorNames;
    };
    const Row rows[] = {
        {R"({"colour": [1, 1, 1]})", "colour"},
        {R"({"color": "red"})", "color"},
        {R"({"color": [1, 1]})", "color"},
        {R"({"keywords": [1]})", "keywords"},
        {R"({"smoothness": "high"})", "smoothness"},
        {R"([1, 2])", "object"},
        {R"({"color": )", "object"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(Material::fromJson(r.json, error)) << r.json;
        EXPECT_NE(error.find(r.errorNames), std::string::npos) << error;
    }
}

} // namespace
} // namespace jobsite

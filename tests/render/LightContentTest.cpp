// Lamps are written in content like every component: the kind of light has its own key, since
// "type" already names the component.
#include "engine/content/Assets.h"
#include "engine/content/SceneBuilder.h"
#include "engine/render/Light.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/content/ScratchContent.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

TEST(LightContentTest, LightTypeKeySetsTheKindOfLight) {
    // The file names its components by "type", so the types are registered before it is read.
    registerEngineTypes();
    test::ScratchContent content;
    content.write("scenes/Lamps.json", R"({"objects": [
        {"name": "Sun", "components": [{"type": "Light"}]},
        {"name": "Head", "components": [{"type": "Light", "lightType": "Spot", "spotAngle": 55}]},
        {"name": "Blink", "components": [{"type": "Light", "lightType": "Point", "range": 4}]}]})");
    // The content root is shared by the whole process; the old one is kept so that later tests can
    // find their own files.
    const std::string previousRoot = Assets::contentRoot();
    Assets::setContentRoot(content.dir());
    Scene scene("Lamps");
    std::vector<std::string> errors;
    SceneBuilder builder(scene, errors);
    ASSERT_TRUE(builder.addFile("scenes/Lamps.json"));
    builder.resolve();
    Assets::setContentRoot(previousRoot);
    ASSERT_TRUE(errors.empty()) << errors.front();

    // The path must exist and its object must carry a Light, as neither pointer is checked.
    auto kind = [&](const char* path) {
        return scene.findByPath(path)->getComponent<Light>()->type;
    };
    // The Sun has no "lightType", so this checks the default kind.
    EXPECT_EQ(kind("/Sun"), LightType::Directional);
    EXPECT_EQ(kind("/Head"), LightType::Spot);
    EXPECT_EQ(kind("/Blink"), LightType::Point);
    EXPECT_EQ(scene.findByPath("/Head")->getComponent<Light>()->spotAngle, 55);
}

} // namespace
} // namespace jobsite

/*
 * Checks the JSON that dumpObject() writes for live objects and the way setFieldFromText() changes
 * one field from text. Each test starts from the freshly loaded Basic scene, so the expected
 * values are those of the fixture content. Dumps are parsed back and compared value by value, and
 * edits are confirmed on the component itself.
 */
#include "engine/content/Dump.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace jobsite::test {
namespace {

using nlohmann::json;

class DumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerContentTestTypes();
        ContentLoader::install(JOBSITE_FIXTURES_DIR);
        ASSERT_TRUE(SceneManager::loadNow("Basic"));
    }
    void TearDown() override { SceneManager::reset(); }

    // The lookup result is dereferenced unchecked, so the path must name an object in the active
    // scene.
    static json dumpOf(const std::string& path) {
        return json::parse(dumpObject(*SceneManager::active().findByPath(path)));
    }
};

TEST_F(DumpTest, ObjectDumpHasPoseAndEveryField) {
    json d = dumpOf("/Everything");
    EXPECT_EQ(d["path"], "/Everything");
    // Searches the raw text because parsed JSON compares numbers by value, so 1 and 1.0 would look
    // equal. This pins the short, unspaced form.
    EXPECT_NE(
        dumpObject(*SceneManager::active().findByPath("/Everything")).find(R"("position":[1,2,3])"),
        std::string::npos);
    EXPECT_EQ(d["active"], true);
    EXPECT_EQ(d["activeInHierarchy"], true);
    EXPECT_EQ(d["tag"], "Untagged");
    EXPECT_EQ(d["position"], json::parse("[1,2,3]"));
    EXPECT_EQ(d["rotation"], json::parse("[0,90,0]"));
    EXPECT_EQ(d["localScale"], json::parse("[2,2,2]"));
    ASSERT_TRUE(d["components"].is_object());
    // The pose is already given by the position, rotation and scale keys of the object, so
    // Transform is not repeated as a component.
    EXPECT_FALSE(d["components"].contains("Transform"));

    const json& e = d["components"]["Everything"];
    EXPECT_EQ(e["enabled"], true);
    EXPECT_EQ(e["count"], 7);
    EXPECT_EQ(e["speed"], 2.0);
    EXPECT_EQ(e["v4"], json::parse("[1,2,3,4.5]"));
    // Floats are written with about six significant digits: 128 / 255 = 0.50196078 comes out as
    // 0.501961.
    EXPECT_EQ(e["tint"], json::parse("[1,0,0,0.501961]"));
    EXPECT_EQ(e["turn"], json::parse("[0,90,0]"));
    EXPECT_EQ(e["mode"], "Run");
    EXPECT_EQ(e["other"], "/Targets/T 2");
    EXPECT_EQ(e["pivot"], "/Targets/T1");
    // A component ref is written as path#Type, while the object and transform refs above are a
    // path alone.
    EXPECT_EQ(e["target"], "/Targets/T1#Target");
    EXPECT_EQ(e["clip"], "sounds/beep.txt");
    EXPECT_EQ(e["inlineClip"], json::parse(R"({"inline":"TestClip"})"));
    EXPECT_EQ(e["spawn"], "prefabs/crane.json");
    EXPECT_EQ(e["points"], json::parse(R"(["/Targets/T1","/Targets/T 2"])"));
    EXPECT_EQ(e["weights"], json::parse("[0.5,1]"));
    EXPECT_EQ(e["limits"], json::parse(R"({"lo":-1,"hi":4,"steps":[1,2]})"));
    EXPECT_EQ(e["onClick"], "/Targets/T1#Target.Hit");
    // A handler with a stored argument is written as an object with call and arg; without one, as
    // for onClick, a plain string is enough. Content uses the same two forms.
    EXPECT_EQ(e["onPress"], json::parse(R"({"call":"/Targets/T1#Target.HitWith","arg":3})"));
}

TEST_F(DumpTest, SecondComponentOfATypeIsNumberedAndEmptyValuesAreNull) {
    json d = dumpOf("/Targets/T1");
    EXPECT_EQ(d["components"]["Target"]["hits"], 0);
    EXPECT_EQ(d["components"]["Target[1]"]["hits"], 2);
    EXPECT_EQ(dumpOf("/Targets/T 2")["activeInHierarchy"], false);

    auto* m = at<Mover>("/Included");
    // JSON has no way to write NaN, so the dump must give null to remain parseable.
    m->speed = std::numeric_limits<float>::quiet_NaN();
    destroy(*SceneManager::active().findByPath("/Targets"));
    // Carries out the pending destruction now, so the dump below sees refs whose objects are gone.
    // /Included is a separate root and survives.
    SceneManager::active().flushDestroyed();
    json dm = dumpOf("/Included")["components"]["Mover"];
    EXPECT_TRUE(dm["speed"].is_null());
    EXPECT_TRUE(dm["target"].is_null()); // its object was destroyed
    EXPECT_EQ(dm["onDone"], "");
}

// The text is parsed as JSON, as a field in a scene file would be, so refs and handlers need
// quotes inside the C++ string. "enabled" can be set too, although the component's describe() does
// not list it.
TEST_F(DumpTest, SetFieldFromTextReadsAsContentDoes) {
    auto* e = at<Everything>("/Everything");
    std::string error;
    EXPECT_TRUE(setFieldFromText(*e, "speed", "3.5", error)) << error;
    EXPECT_EQ(e->speed, 3.5f);
    EXPECT_TRUE(setFieldFromText(*e, "target", "\"/Targets/T 2#Target\"", error)) << error;
    EXPECT_EQ(e->target.get(), at<Target>("/Targets/T 2"));
    EXPECT_TRUE(setFieldFromText(*e, "onClick", "\"/Targets/T 2#Target.Hit\"", error)) << error;
    EXPECT_TRUE(e->onClick.invoke());
    EXPECT_EQ(at<Target>("/Targets/T 2")->hits, 1);
    EXPECT_TRUE(setFieldFromText(*e, "enabled", "false", error)) << error;
    EXPECT_FALSE(e->enabled());

    // One row for each way to fail: unknown field, fraction for an int, ref to no object, and text
    // that is not JSON. Each error must name the component and field.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"nope", "1"}, {"count", "1.5"}, {"target", "\"/Gone\""}, {"speed", "{"}};
    // Transform is not edited this way; a well-formed value for it is still refused.
    EXPECT_FALSE(setFieldFromText(e->transform(), "localPosition", "[0, 0, 0]", error));
    for (auto& [name, text] : bad) {
        EXPECT_FALSE(setFieldFromText(*e, name, text, error)) << name;
        EXPECT_NE(error.find("Everything." + name), std::string::npos) << error;
    }
}

} // namespace
} // namespace jobsite::test

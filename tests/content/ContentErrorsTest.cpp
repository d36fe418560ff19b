/*
 * Feeds broken scenes, prefabs and build files to the content code and checks the wording of the
 * errors that come back. The fixture fills a scratch folder with one good prefab, several broken
 * ones and a level that includes itself; load() then writes a scene text beside them, builds it
 * and returns the error strings. Most of the checking sits in one table of scenes with a single
 * fault each. The later tests cover several faults at once, loading through SceneManager, and the
 * check that walks a whole content folder. The content root must be set before load(), because its
 * paths are relative to that root.
 */
#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestTypes.h"
#include "tests/content/ScratchContent.h"

#include <gtest/gtest.h>

namespace jobsite::test {
namespace {

// Every scene below starts with /B (a Target) and /A (an Everything), then the row's objects.
std::string sceneWith(const std::string& objects) {
    // The raw string closes object A but leaves the objects array open, and the final "]}" closes
    // the array and the scene. The comma is added only when there are extra objects, so
    // sceneWith("") is still valid JSON.
    return R"({"objects": [{"name": "B", "components": [{"type": "Target"}]},
                          {"name": "A", "components": [{"type": "Everything"}]})" +
           (objects.empty() ? std::string() : ", " + objects) + "]}";
}
// Builds object C with one Everything component and a single field on it. The value is pasted in
// as raw JSON, so a string has to bring its own quotes: field("count", "\"7\"") writes "count":
// "7", a string, while field("count", "2.5") writes a number.
std::string field(const std::string& name, const std::string& value) {
    return R"({"name": "C", "components": [{"type": "Everything", ")" + name + "\": " + value +
           "}]}";
}

// One row of the table: a complete scene text and the error it must cause. The label is used only
// in failure messages, to tell which row went wrong.
struct ErrorCase {
    const char* label;
    std::string scene; // scenes/Broken.json
    // Matched as a substring, so a row may start at the object path or later. Rows that begin with
    // a file name also pin down which file gets the blame, which matters for prefabs, includes and
    // overrides.
    const char* expected;
};

// Gives each test the registered test types and a content folder with known good and bad files.
// There is no TearDown, so a test that loads a scene through SceneManager has to reset it itself.
class ContentErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerContentTestTypes();
        // The only sound prefab here: a Target on the root and a Mover on Child. The override rows
        // depend on that layout, with "" addressing the root, "Child" the child, and a Target on
        // Child being the component that does not exist.
        content.write("prefabs/ok.json", R"({"name": "Ok", "components": [{"type": "Target"}],
            "children": [{"name": "Child", "components": [{"type": "Mover"}]}]})");
        // The broken files fail at different stages. This one does not parse, badfield.json parses
        // but sets a field Target does not describe, and the loop and self files are well formed
        // but lead back to themselves.
        content.write("prefabs/bad.json", "{ oops");
        content.write("prefabs/badfield.json",
                      R"({"name": "Bf", "components": [{"type": "Target", "bogus": 1}]})");
        content.write("prefabs/loop.json", R"({"prefab": "prefabs/loop.json"})");
        content.write("levels/self.json", R"({"objects": [{"include": "levels/self.json"}]})");
        Assets::setContentRoot(content.dir());
    }

    // Builds the given text as scenes/Broken.json and returns the errors. The file is overwritten
    // on each call, and the Scene is a local that dies on return, so rows cannot see each other's
    // objects; only the strings outlive the call.
    std::vector<std::string> load(const std::string& text) {
        content.write("scenes/Broken.json", text);
        // Prefabs are cached by path, so without this a row could be handed an asset that an
        // earlier row had loaded instead of reading the file again.
        Assets::clearCache();
        Scene scene("Broken");
        return ContentLoader::buildFile(scene, "scenes/Broken.json", false);
    }

    // gtest constructs a new fixture for each test, so this member is made anew before SetUp
    // writes the files.
    ScratchContent content;
};

// Each row holds exactly one fault, and the message must lead to it through the file, the object
// path and the field, down to a nested member or list index. For example, the weights [1, "a"] are
// accepted at index 0 and reported as Everything.weights[1].
TEST_F(ContentErrorsTest, EachKindNamesFileObjectAndField) {
    // Ref and handler rows lean on the two objects sceneWith() adds: /A has no Target, so "/A" and
    // "/A#Target" fail in different ways, while "/A#Everything" exists but has the wrong type. The
    // number rows fail at different depths. 1e999 fits no double, so parsing stops and no object
    // is named; 1e300 parses but exceeds a float, so the field is named. Likewise 4294967296 and
    // -3000000000 are valid JSON integers that a 32-bit int cannot hold.
    const std::vector<ErrorCase> cases = {
        {"unknown type", sceneWith(R"({"name": "C", "components": [{"type": "Nope"}]})"),
         "scenes/Broken.json: /C: unknown component type 'Nope'"},
        {"transform is not content",
         sceneWith(R"({"name": "C", "components": [{"type": "Transform"}]})"),
         "scenes/Broken.json: /C: Transform is not a content component"},
        {"unknown field", sceneWith(R"({"name": "C", "components": [{"type": "Target", "x": 1}]})"),
         "scenes/Broken.json: /C: Target.x: unknown field"},
        {"enabled not a bool",
         sceneWith(R"({"name": "C", "components": [{"type": "Target", "enabled": 1}]})"),
         "/C: Target.enabled: expected true or false, got an integer"},
        {"int as string", sceneWith(field("count", "\"7\"")),
         "/C: Everything.count: expected an integer, got a string"},
        {"int not whole", sceneWith(field("count", "2.5")),
         "/C: Everything.count: expected an integer, got a number"},
        {"float as bool", sceneWith(field("speed", "true")),
         "/C: Everything.speed: expected a number, got a bool"},
        {"vector length", sceneWith(field("v3", "[1, 2]")),
         "/C: Everything.v3: expected an array of 3 numbers"},
        {"colour text", sceneWith(field("tint", "\"#12\"")),
         "/C: Everything.tint: colour '#12' is not #rrggbb"},
        {"rotation form", sceneWith(field("turn", "[0, 0, 0, 1]")),
         "/C: Everything.turn: expected Euler degrees [x,y,z]"},
        {"enum name", sceneWith(field("mode", "\"Fly\"")),
         "/C: Everything.mode: no enumerator 'Fly' (one of Idle, Run, Stop)"},
        {"struct field", sceneWith(field("limits", R"({"mid": 1})")),
         "/C: Everything.limits.mid: unknown field"},
        {"list element", sceneWith(field("weights", R"([1, "a"])")),
         "/C: Everything.weights[1]: expected a number, got a string"},
        {"object key", sceneWith(R"({"name": "C", "colour": 1})"),
         "scenes/Broken.json: /C: unknown key 'colour'"},
        {"no name", sceneWith(R"({"tag": "x"})"), "/GameObject: an object needs a \"name\""},
        {"slash in name", sceneWith(R"({"name": "C/D"})"), "name 'C/D' may not hold '/'"},
        {"unresolved ref", sceneWith(field("target", "\"/Nowhere\"")),
         "/C: Everything.target: no object '/Nowhere'"},
        {"ref lacks the type", sceneWith(field("target", "\"/A\"")),
         "/C: Everything.target: /A has no Target"},
        {"ref names a missing component", sceneWith(field("target", "\"/A#Target\"")),
         "/C: Everything.target: no component 'Target' on /A"},
        {"ref names the wrong type", sceneWith(field("target", "\"/A#Everything\"")),
         "/C: Everything.target: /A#Everything is not a Target"},
        {"relative ref in a scene", sceneWith(field("pivot", "\"B\"")),
         "/C: Everything.pivot: object path 'B' must start with '/'"},
        {"ref in a list", sceneWith(field("points", R"(["/B", "/Gone"])")),
         "/C: Everything.points[1]: no object '/Gone'"},
        {"handler object", sceneWith(field("onClick", "\"/Nope#Target.Hit\"")),
         "/C: Everything.onClick: no object '/Nope'"},
        {"handler component", sceneWith(field("onClick", "\"/A#Target.Hit\"")),
         "/C: Everything.onClick: no component 'Target' on /A"},
        {"handler name", sceneWith(field("onClick", "\"/B#Target.Play\"")),
         "scenes/Broken.json: /C: Everything.onClick: no handler 'Play' on /B#Target"},
        {"handler missing argument",
         sceneWith(field("onClick", R"({"call": "/B#Target.HitWith"})")),
         "/C: Everything.onClick: handler '/B#Target.HitWith' takes an int argument, given no "
         "argument"},
        {"handler argument kind",
         sceneWith(field("onClick", R"({"call": "/B#Target.Toggle", "arg": 1})")),
         "takes a bool argument, given an int argument"},
        {"handler form", sceneWith(field("onClick", "\"Play\"")),
         "/C: Everything.onClick: handler 'Play' is not of the form PATH#Type.handler"},
        {"asset file", sceneWith(field("clip", "\"sounds/none.txt\"")),
         "/C: Everything.clip: sounds/none.txt: cannot read the file"},
        {"asset escapes", sceneWith(field("clip", "\"../secret.txt\"")),
         "/C: Everything.clip: '../secret.txt': a content path must stay inside"},
        {"inline asset field", sceneWith(field("inlineClip", R"({"volume": 1})")),
         "/C: Everything.inlineClip: volume: unknown field"},
        {"include file", sceneWith(R"({"include": "levels/missing.json"})"),
         "scenes/Broken.json: /: include: levels/missing.json: cannot read the file"},
        {"include cycle", sceneWith(R"({"include": "levels/self.json"})"),
         "levels/self.json: /: include: levels/self.json includes itself"},
        {"prefab file", sceneWith(R"({"name": "P", "prefab": "prefabs/none.json"})"),
         "scenes/Broken.json: /P: prefab: prefabs/none.json: cannot read the file"},
        {"prefab parse", sceneWith(R"({"name": "P", "prefab": "prefabs/bad.json"})"),
         "/P: prefab: prefabs/bad.json: invalid JSON"},
        {"prefab cycle", sceneWith(R"({"name": "P", "prefab": "prefabs/loop.json"})"),
         "prefab: prefabs/loop.json contains itself"},
        {"error inside a prefab names the prefab file",
         sceneWith(R"({"name": "P", "prefab": "prefabs/badfield.json"})"),
         "prefabs/badfield.json: /P: Target.bogus: unknown field"},
        {"override child",
         sceneWith(R"({"name": "P", "prefab": "prefabs/ok.json", "override": {"Nope": {}}})"),
         "scenes/Broken.json: /P: override: no object 'Nope' in the prefab"},
        {"override component", sceneWith(R"({"name": "P", "prefab": "prefabs/ok.json",
                       "override": {"Child": {"Target": {"hits": 1}}}})"),
         "/P/Child: override: no component 'Target' to override"},
        {"override value names the scene file",
         sceneWith(R"({"name": "P", "prefab": "prefabs/ok.json",
                       "override": {"": {"Target": {"hits": "x"}}}})"),
         "scenes/Broken.json: /P: Target.hits: expected an integer, got a string"},
        {"override ref is relative to the instance",
         sceneWith(R"({"name": "P", "prefab": "prefabs/ok.json",
                       "override": {"Child": {"Mover": {"hook": "Nope"}}}})"),
         "scenes/Broken.json: /P/Child: Mover.hook: no object 'Nope' under the prefab root /P"},
        {"scene parse", "{\"objects\": [", "scenes/Broken.json: invalid JSON"},
        {"number beyond a double", sceneWith(field("speed", "1e999")),
         "scenes/Broken.json: invalid JSON: number overflow parsing '1e999'"},
        {"number beyond a float", sceneWith(field("v3", "[0, 1e300, 0]")),
         "/C: Everything.v3: number 1e+300 is out of range"},
        {"enum number beyond an int", sceneWith(field("mode", "4294967296")),
         "/C: Everything.mode: integer 4294967296 is out of range"},
        {"handler argument beyond an int",
         sceneWith(field("onClick", R"({"call": "/B#Target.HitWith", "arg": -3000000000})")),
         "/C: Everything.onClick.arg: integer -3000000000 is out of range"},
        {"scene shape", "[]", "scenes/Broken.json: /: expected {\"objects\": [...]}"},
    };
    for (const ErrorCase& c : cases) {
        std::vector<std::string> errors = load(c.scene);
        // All errors are joined into one text, so the search does not depend on their order and a
        // failure prints the full list.
        std::string all;
        for (const std::string& e : errors) {
            all += e + "\n";
        }
        // Exactly one error is required, not at least one: a fault must neither pass silently nor
        // set off follow-on errors. EXPECT rather than ASSERT lets the remaining rows run after a
        // mismatch.
        EXPECT_EQ(errors.size(), 1u) << c.label << ":\n" << all;
        EXPECT_NE(all.find(c.expected), std::string::npos)
            << c.label << ": wanted '" << c.expected << "' in:\n"
            << all;
    }
}

// One fault must not hide the next, and what is sound must still load. The first half counts
// errors from a direct build; the second loads a faulty scene through SceneManager, where errors
// go to the log.
TEST_F(ContentErrorsTest, AllErrorsAreCollectedAndTheRestLoads) {
    // Three faults are planted on C: the type Nope, a string for speed and a number for label. The
    // count, the ref to /B and the whole of D are valid and must add nothing, which gives the 3
    // expected below.
    std::vector<std::string> errors = load(sceneWith(
        R"({"name": "C", "components": [{"type": "Nope"}, {"type": "Everything", "count": 3,
                "speed": "fast", "target": "/B", "label": 4}]},
           {"name": "D", "components": [{"type": "Target", "hits": 9}]})"));
    EXPECT_EQ(errors.size(), 3u);

    content.write("scenes/Broken.json",
                  sceneWith(R"({"name": "C", "components": [{"type": "Nope"}]})"));
    // The scene is now loaded by name, so it is listed in the build order before install() is
    // given the folder.
    content.write("build.json", R"({"scenes": ["Broken"]})");
    ContentLoader::install(content.dir());
    LogCapture log;
    // Loading succeeds in spite of the unknown component type; the fault shows up only in the log
    // captured around this call.
    EXPECT_TRUE(SceneManager::loadNow("Broken"));
    EXPECT_TRUE(log.contains("scenes/Broken.json: /C: unknown component type 'Nope'"));
    // ASSERT, because the next line dereferences the same result. One awake shows that /B was
    // woken normally although /C had a fault.
    ASSERT_TRUE(at<Target>("/B"));
    EXPECT_EQ(at<Target>("/B")->awakes, 1);
    // The loaded scene is global state and this fixture does not clear it, so it is dropped here
    // before the next test.
    SceneManager::reset();
}

// Checks a folder as a whole, so prefabs that no scene uses are reported too. The scene listed as
// Gone has no file, and the scene Broken has one unresolved ref.
TEST_F(ContentErrorsTest, CheckListsScenesPrefabsAndTheBuild) {
    content.write("build.json", R"({"scenes": ["Broken", "Gone"]})");
    content.write("scenes/Broken.json", sceneWith(field("target", "\"/Nowhere\"")));
    std::vector<std::string> errors = checkAllContent(content.dir());
    std::string all;
    for (const std::string& e : errors) {
        all += e + "\n";
    }
    // A prefab checked by itself is named after its own root, so the bad field is at /Bf here but
    // at /P when a scene places it as P. The looping prefab has no name of its own and appears as
    // /(prefab).
    for (const char* expected :
         {"build.json: scene 'Gone': no file scenes/Gone.json",
          "scenes/Broken.json: /C: Everything.target: no object '/Nowhere'",
          "prefabs/bad.json: invalid JSON", "prefabs/badfield.json: /Bf: Target.bogus",
          "prefabs/loop.json: /(prefab): prefab: prefabs/loop.json contains itself"}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in:\n" << all;
    }
    // The five texts above account for the full list. The sound ok.json adds nothing, and neither
    // does levels/self.json, which no scene here includes.
    EXPECT_EQ(errors.size(), 5u) << all;
}

// Faults in the build file and in a prefab must come back as list entries beside each other; an
// exception from the parser would lose the rest of the report.
TEST_F(ContentErrorsTest, BrokenBuildOrderAndAssetsAreListedNotThrown) {
    // A NUL in a name, and numbers no double holds, in the build and in a prefab.
    content.write("build.json", R"({"scenes": ["Br\u0000oken", "Broken"]})");
    content.write("scenes/Broken.json", sceneWith(""));
    content.write("prefabs/huge.json", R"({"name": "H", "children": [1e999]})");
    std::vector<std::string> errors;
    ASSERT_NO_THROW(errors = checkAllContent(content.dir()));
    std::string all;
    for (const std::string& e : errors) {
        all += e + "\n";
    }
    // The control character is expected in escaped form, as a backslash followed by x00, so the
    // message stays printable and the search text holds no real NUL.
    EXPECT_NE(all.find("build.json: scene name 'Br\\x00oken' is empty or holds '/', '..' or a "
                       "control character"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("prefabs/huge.json: invalid JSON: number overflow parsing '1e999'"),
              std::string::npos)
        << all;

    // Here the number breaks the parse of the build file itself, so one error stands for the whole
    // file and no scene entry is named.
    content.write("build.json", R"({"scenes": [1e999]})");
    std::vector<std::string> buildErrors;
    ASSERT_NO_THROW(ContentLoader::readBuildOrder(buildErrors));
    // ASSERT on the size guards the index on the next line.
    ASSERT_EQ(buildErrors.size(), 1u);
    EXPECT_EQ(buildErrors[0], "build.json: invalid JSON: number overflow parsing '1e999'");
}

} // namespace
} // namespace jobsite::test

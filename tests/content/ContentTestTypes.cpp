/*
 * Defines how the test types appear to the content code: enum names, the field list of Everything,
 * and the registration that ties type names to C++ types. The names given here are the keys that
 * scenes, dumps and error messages use.
 */
#include "tests/content/ContentTestTypes.h"

#include "engine/content/Assets.h"
#include "engine/content/FieldReader.h"

namespace jobsite::test {

const EnumNames& enumNames(Mode) {
    // Static, because the function returns a reference that must outlive the call.
    static const EnumNames names{{"Idle", 0}, {"Run", 1}, {"Stop", 2}};
    return names;
}

void Everything::describe(Describe& d) {
    d.field("flag", flag);
    d.field("count", count);
    d.field("speed", speed);
    d.field("label", label);
    d.field("v2", v2);
    d.field("v3", v3);
    d.field("v4", v4);
    d.field("tint", tint);
    d.field("turn", turn);
    d.field("mode", mode);
    d.field("other", other);
    d.field("pivot", pivot);
    d.field("target", target);
    d.field("clip", clip);
    d.field("inlineClip", inlineClip);
    d.field("spawn", spawn);
    d.field("points", points);
    d.field("weights", weights);
    d.field("limits", limits);
    d.field("onPress", onPress);
    d.field("onToggle", onToggle);
    d.field("onClick", onClick);
}

void registerContentTestTypes() {
    TypeRegistry::add<Target>("Target");
    TypeRegistry::add<Everything>("Everything");
    TypeRegistry::add<Mover>("Mover");
    // Two loaders are given: the first gets a path and keeps the file's text in source, the second
    // reads described fields from an inline value, so source stays empty there.
    Assets::registerType(
        TestClip::kAssetType,
        [](const std::string& path) {
            auto clip = std::make_shared<TestClip>();
            clip->source = Assets::readFile(path);
            return clip;
        },
        [](const JsonValue& value) {
            auto clip = std::make_shared<TestClip>();
            readDescribed(*clip, value);
            return clip;
        });
}

} // namespace jobsite::test

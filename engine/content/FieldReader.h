#pragma once
// Reads one content value into one described field, strictly: a value of the wrong JSON type,
// an unknown struct field or an unknown enumerator is an error. References and handler
// targets cannot be looked up until the whole scene or prefab exists, so they are recorded
// for PathResolver and resolved afterwards.
//
// Values by kind: bool; int (integers only); float (integers accepted); string; Vec2/3/4 as
// arrays; Color as [r,g,b], [r,g,b,a], "#rrggbb" or "#rrggbbaa"; Quat as Euler degrees [x,y,z];
// Enum by name or number; Ref as a path ("/A/B", "/A/B#Type") or null; Asset as a path, an
// inline object (types with an inline loader) or null; List as an array; Struct as an object;
// Handler as "PATH#Type.handler", {"call": "PATH#Type.handler", "arg": 3 | true} or null.
#include "engine/scene/Describe.h"
#include "engine/scene/HandlerBinding.h"

#include <string>
#include <vector>

namespace jobsite {

struct JsonValue; // engine/content/Json.h

struct PendingRef {
    RefBase* ref;
    const RefAccess* access;
    std::string path;  // as written
    std::string where; // "Type.field[2]"
};

struct PendingHandler {
    HandlerBinding* binding; // its target holds the text as written
    HandlerArg given;        // the JSON type of the argument: None, Int or Bool
    std::string where;
};

class FieldReader {
public:
    // Refs and handlers are an error when not allowed (inside assets).
    explicit FieldReader(bool allowRefs = true)
        : allowRefs_(allowRefs) {}

    // Writes value into field. Throws ContentError "<where>: <message>"; the field may then be
    // partly written.
    void read(const FieldInfo& field, const JsonValue& value, const std::string& where);

    std::vector<PendingRef> refs;
    std::vector<PendingHandler> handlers;

private:
    bool allowRefs_;
};

// For inline asset loaders: reads an object into a described struct or asset
// (`readDescribed(*material, value)`); references are refused. Throws ContentError.
void readStruct(const FieldInfo& structField, const JsonValue& value);
template <class T> void readDescribed(T& target, const JsonValue& value) {
    readStruct(FieldInfo{FieldKind::Struct, &target, detail::structAccessFor<T>()}, value);
}

} // namespace jobsite

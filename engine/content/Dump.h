#pragma once
// State as JSON text, as automation prints it and tests read it, and the way back for scripts
// that set a field. Every described field of every component is dumped: refs as object paths
// (a component as "path#Type") or null, assets as their path, null, or {"inline": "Type"} when
// written inline; enums by name when named; Euler degrees for rotations; colours [r,g,b,a];
// handlers as their target text, or {"call": target, "arg": n} when they carry an argument.
// Floats print with 6 significant digits (whole ones as integers); NaN and infinities print
// as null.
#include <string>
#include <string_view>

namespace jobsite {

class Component;
class SceneObject;
struct FieldInfo;

// {"path", "active", "activeInHierarchy", "tag", "position", "rotation", "localPosition",
//  "localRotation", "localScale", "components": {"Type": {fields}, "Type[1]": {...}}}; the
// transform's pose is at the top level, not under "components"; behaviours list "enabled".
std::string dumpObject(const SceneObject& object);
// {"enabled": ..., "field": value, ...} of one component.
std::string dumpComponent(const Component& component);
// One field's value.
std::string dumpValue(const FieldInfo& field);

// Sets one field (or "enabled" of a behaviour) from JSON text as content writes it. References
// and handler targets must be absolute and are looked up at once in the loaded scenes. False
// with `error` set when the field is unknown or the value does not fit (the field may then be
// partly written), and always for a Transform (use its pose setters).
bool setFieldFromText(Component& component, std::string_view field, std::string_view jsonText,
                      std::string& error);

} // namespace jobsite

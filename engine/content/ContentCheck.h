#pragma once
// The content check behind `jobsite --check-content`: loads build.json, every scene
// (scenes/*.json) and every prefab (prefabs/**/*.json) of a content folder, each alone in a
// scratch scene that is never woken, and returns every error ("<file>: <path>: <field>: ...").
// Empty means the content is sound. Leaves the asset root as it found it.
//
// Beyond loading, rules catch values that load but cannot work (a mass of 0, a texture that is
// not there): each module registers rules for its own component types, the game for its own
// and for its assets.
#include <functional>
#include <string>
#include <vector>

namespace jobsite {

class Component;

std::vector<std::string> checkAllContent(const std::string& contentDir);

// What is wrong with one component's values ("field: why", one problem a line), or "".
using ComponentRule = std::function<std::string(const Component&)>;
// Runs on every component of the type named (its registered name) in every scene and prefab.
void addContentRule(const std::string& typeName, ComponentRule rule);
// A check of something that is no component (a configuration asset); appends its errors.
void addContentCheck(std::function<void(std::vector<std::string>&)> check);

} // namespace jobsite

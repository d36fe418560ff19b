#pragma once
// The content check behind `jobsite --check-content`: loads build.json, every scene
// (scenes/*.json) and every prefab (prefabs/**/*.json) of a content folder, each alone in a
// scratch scene that is never woken, and returns every error ("<file>: <path>: <field>: ...").
// Empty means the content is sound. Leaves the asset root as it found it.
#include <string>
#include <vector>

namespace jobsite {

std::vector<std::string> checkAllContent(const std::string& contentDir);

} // namespace jobsite

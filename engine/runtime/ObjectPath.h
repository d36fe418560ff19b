#pragma once
// How automation names things: "/A/B" (an object path from the scene root), "/A/B#Type" (that
// object's component) or "@Type" (the first active object carrying a component of that type).
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace jobsite {

class SceneObject;

// The object a path names (for "/A/B#Type", the object carrying the component); null and an
// error text when there is none.
SceneObject* resolveObjectPath(const std::string& text, std::string& error);

// "@Type.handler" or "PATH#Type.handler" to the full "PATH#Type.handler" of a live component.
bool resolveHandlerTarget(const std::string& text, std::string& target, std::string& error);

// Paths of every active object carrying component `Type`, or the tag in "tag:NAME".
std::vector<std::string> findPaths(const std::string& query);

// Puts an object at a world position and stops its body, so a script can drop cargo in a zone.
void moveObject(SceneObject& o, Vec3 worldPosition);

} // namespace jobsite

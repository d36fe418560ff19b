#pragma once
// The wait before an announced scene change, in real time: 2.64 s, the loading message goes,
// 0.25 s, the wait message comes, 0.1 s. Whoever shows the loading message does so first.
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Sequence.h"

namespace jobsite::game {

Sequence waitThroughLoadingMessages(Ref<SceneObject> loadingText, Ref<SceneObject> waitText);

} // namespace jobsite::game

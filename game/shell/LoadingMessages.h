#pragma once
// The wait before an announced scene change, in real time: 2.64 s, the loading message goes,
// 0.25 s, the wait message comes, 0.1 s. Whoever shows the loading message does so first.
// A plain function the caller's own sequence awaits step by step (a free-standing coroutine
// does not build with the fuzz build's clang):
//   for (int step = 0; step < kLoadingMessageSteps; ++step)
//       co_await loadingMessageStep(step, LoadingText, WaitText);
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Sequence.h"

namespace jobsite::game {

inline constexpr int kLoadingMessageSteps = 3;

// Shows what the step begins with, then gives its wait.
SequenceWait loadingMessageStep(int step, const Ref<SceneObject>& loadingText,
                                const Ref<SceneObject>& waitText);

} // namespace jobsite::game

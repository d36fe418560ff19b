// Until the sequence scheduler is merged, behaviours here link against this do-nothing stand-in;
// the content suites never run a sequence. Weak, so the real scheduler wins once it is linked
// in. Delete this file when engine/sequence/Sequence.cpp has its implementation.
#include "engine/sequence/Sequence.h"

namespace jobsite {

[[gnu::weak]] Sequence::~Sequence() {}

[[gnu::weak]] SequenceScheduler& sequences() {
    // Never constructed: the stand-in members below do not touch the object.
    alignas(SequenceScheduler) static unsigned char storage[sizeof(SequenceScheduler)];
    return *reinterpret_cast<SequenceScheduler*>(storage);
}

[[gnu::weak]] SequenceId SequenceScheduler::start(Sequence, const void*, std::string) {
    return 0;
}
[[gnu::weak]] void SequenceScheduler::stop(SequenceId) {}
[[gnu::weak]] void SequenceScheduler::stopByName(const void*, const std::string&) {}
[[gnu::weak]] void SequenceScheduler::stopOwner(const void*) {}

} // namespace jobsite

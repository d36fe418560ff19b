/*
 * Reports changes of the enabled flag and passes sequence calls on with this behaviour as owner,
 * which is how stopping by name or stopping all picks its targets.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {

void Behaviour::setEnabled(bool on) {
    // Setting the current value again stops here, so no enable hook is considered.
    if (enabled_ == on) {
        return;
    }
    enabled_ = on;
    enabledChanged();
}

SequenceId Behaviour::startSequence(Sequence sequence, std::string name) {
    if (!object().activeInHierarchy()) {
        logLine("sequence \"" + name + "\" not started: " + path() + " is inactive");
        return 0;
    }
    return sequences().start(std::move(sequence), this, std::move(name));
}

void Behaviour::stopSequence(SequenceId id) {
    sequences().stop(id);
}
void Behaviour::stopSequence(const std::string& name) {
    sequences().stopByName(this, name);
}
void Behaviour::stopAllSequences() {
    sequences().stopOwner(this);
}

} // namespace jobsite

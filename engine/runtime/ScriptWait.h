#pragma once
// `until`: a script waits, frame by frame, for what a player would watch for (the truck at the
// gate, the crate at rest, the finish panel up), so a script keeps working when the machines'
// timings change.
#include <optional>
#include <string>
#include <vector>

namespace jobsite {

struct ScriptWait {
    enum class Kind { Near, Still, Shown, Hidden };
    std::string path;
    Kind kind = Kind::Still;
    float x = 0, z = 0, radius = 0; // Near: ground-plane point and reach, metres
    float seconds = 60;             // gives up after this much frame time
};

// The wait a line's words describe ("PATH near X Z R", "PATH still", "PATH shown|hidden", each
// optionally ending "within S"); nullopt and the usage in `error` when they describe none.
std::optional<ScriptWait>
parseScriptWait(const std::string& rest, const std::vector<std::string>& words, std::string& error);

// Whether the wait is over now. An error (a path that names nothing for Near/Still, an object
// with no body for Still) ends the wait as a failure.
bool scriptWaitMet(const ScriptWait& wait, std::string& error);

// What the object is doing, for the message when a wait runs out.
std::string describeScriptWaitState(const ScriptWait& wait);

} // namespace jobsite

#pragma once
// Records a run's input as an automation script that replays it: key, pointer and axis events
// as they reach InputControl, and the script commands that change the game (clicks, calls,
// moves, store writes, scene loads, ad policies), with "frames N" for the frames between them.
// An event is written before the frame that applies it, exactly where a script would put it.
//
// The script opens with a prelude that the replay runs before its first scene loads: the
// scene, the random seed and every stored setting the run started from. Main thread only.
#include "engine/input/Input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jobsite {

struct ScriptLine;

class InputRecorder {
public:
    static constexpr const char* kHeader = "# jobsite recording";
    static constexpr const char* kBegin = "# begin";

    // Call after the store opened and before the first scene loads; taps InputControl.
    InputRecorder(const std::string& scene, uint64_t seed);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void frameEnded();                       // once after every frame
    void scriptCommand(const ScriptLine& l); // each script line before it runs
    void inputEvent(const InputEvent& e);    // from the tap

    // The script so far, with the frames run since the last event.
    std::string text() const;
    bool writeTo(const std::string& path) const; // logs when it cannot

private:
    void add(std::string line);

    std::vector<std::string> lines_;
    long completed_ = 0; // frames run so far
    long written_ = 0;   // frames accounted for by "frames" lines
};

// A recording split for replay: where it starts and the script to run once it has.
struct Recording {
    std::string scene;   // empty: the first of the build
    std::string prelude; // seed and store lines, run before the scene loads
    std::string body;
};

// False, and a reason naming the line, when `text` is no recording made by InputRecorder.
bool parseRecording(const std::string& text, Recording& out, std::string& error);

} // namespace jobsite

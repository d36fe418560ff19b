/*
 * Records input frame by frame into one shared state and feeds it back through
 * InputControl::event(). While capturing, accepts() queues each event and beforePoll() closes the
 * queue into a frame, with the length last passed to frameSeconds(). In playback both read the
 * frame at `next`, and beforePoll() then advances it, so frameSeconds() has to run first for a
 * length and its events to stay paired.
 */
#include "engine/input/InputReplay.h"

#include "engine/input/InputState.h"

namespace jobsite {
namespace {

struct ReplayState {
    bool capturing = false;
    bool playing = false;
    bool feeding = false; // the playback's own events are going in
    bool clockRestart = false;
    double frameSeconds = 0;
    std::vector<InputEvent> pending; // arrived since the last poll
    std::vector<ReplayFrame> frames;
    std::size_t next = 0; // the playback's next frame
};

ReplayState& replay() {
    static ReplayState s;
    return s;
}

} // namespace

void InputReplay::startCapture() {
    auto& s = replay();
    s.capturing = true;
    s.clockRestart = true;
    s.frames.clear();
    s.pending.clear();
    // Playback begins with everything released, so a key already down needs a press of its own in
    // the first frame. Codes without a name are gaps in the enum.
    for (int code = 1; code < kKeyCodeLimit; ++code) {
        const auto key = static_cast<KeyCode>(code);
        if (InputControl::state().key(key) && !keyName(key).empty()) {
            InputEvent e;
            e.key = key;
            e.down = true;
            s.pending.push_back(e);
        }
    }
}

bool InputReplay::capturing() {
    return replay().capturing;
}

std::vector<ReplayFrame> InputReplay::takeCapture() {
    auto& s = replay();
    s.capturing = false;
    s.pending.clear();
    return std::move(s.frames);
}

void InputReplay::startPlayback(std::vector<ReplayFrame> frames) {
    auto& s = replay();
    s.capturing = false;
    InputControl::releaseAll();
    s.frames = std::move(frames);
    s.next = 0;
    s.playing = !s.frames.empty();
    s.clockRestart = s.playing;
}

bool InputReplay::playing() {
    return replay().playing;
}

void InputReplay::stopPlayback() {
    auto& s = replay();
    if (!s.playing) {
        return;
    }
    // Cleared before the release, because accepts() turns down events from outside the feeding
    // loop while this is set.
    s.playing = false;
    s.frames.clear();
    InputControl::releaseAll();
}

void InputReplay::reset() {
    replay() = ReplayState{};
}

double InputReplay::frameSeconds(double measured) {
    auto& s = replay();
    if (s.playing && s.next < s.frames.size()) {
        return s.frames[s.next].seconds;
    }
    s.frameSeconds = measured;
    return measured;
}

bool InputReplay::takeClockRestart() {
    auto& s = replay();
    const bool restart = s.clockRestart;
    s.clockRestart = false;
    return restart;
}

void InputReplay::beforePoll() {
    auto& s = replay();
    if (s.capturing) {
        s.frames.push_back({s.frameSeconds, std::move(s.pending)});
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        s.pending.clear();
    }
    if (!s.playing) {
        return;
    }
    if (s.next >= s.frames.size()) {
        stopPlayback();
        return;
    }
    // Lets accepts() tell these events from live ones, which it refuses during playback.
    s.feeding = true;
    for (const InputEvent& e : s.frames[s.next].events) {
        InputControl::event(e);
    }
    s.feeding = false;
    ++s.next;
}

void InputReplay::afterFrame() {
    const auto& s = replay();
    if (s.playing && s.next >= s.frames.size()) {
        stopPlayback();
    }
}

bool InputReplay::accepts(const InputEvent& e) {
    auto& s = replay();
    if (s.playing) {
        return s.feeding;
    }
    if (s.capturing) {
        s.pending.push_back(e);
    }
    return true;
}

} // namespace jobsite

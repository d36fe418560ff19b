/*
 * Builds a recording as a list of text lines and splits such a text back into its parts. Tapped
 * input events and script commands both end in add(), which first writes down the frames that
 * passed since the last line; frameEnded() only moves that count. text() and writeTo() change
 * nothing in the recorder, so it can go on afterwards. parseRecording() sorts the lines around the
 * begin marker and lets ScriptRunner::parse judge what follows it.
 */
#include "engine/runtime/InputRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/runtime/ScriptRunner.h"
#include "engine/store/Settings.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace jobsite {
namespace {

// Nine significant digits read back as the same float, so a replay is bit for bit.
std::string exact(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// A value missing from the table is written as its number, so the event isn't lost.
std::string nameOf(const std::vector<std::pair<std::string_view, int>>& names, int value) {
    for (const auto& [name, v] : names) {
        if (v == value) {
            return std::string(name);
        }
    }
    return std::to_string(value);
}

// For store and scene the verb alone does not settle it; scriptCommand() looks at their words.
bool changesTheGame(const std::string& verb) {
    return verb == "click" || verb == "press" || verb == "release" || verb == "call" ||
           verb == "move" || verb == "ads" || verb == "seed" || verb == "traffic";
}

} // namespace

InputRecorder::InputRecorder(const std::string& scene, uint64_t seed) {
    lines_.push_back(kHeader);
    lines_.push_back("# scene " + scene);
    lines_.push_back("seed " + std::to_string(seed));
    for (const auto& [key, value] : Settings::entries()) {
        lines_.push_back("store set " + key + " " + std::to_string(value));
    }
    lines_.push_back(kBegin);
    // The tap holds a bare `this`, so it must be cleared before the recorder goes; the deleted
    // copy constructor keeps that to one object.
    InputControl::setEventTap([this](const InputEvent& e) { inputEvent(e); });
}

InputRecorder::~InputRecorder() {
    InputControl::setEventTap({});
}

void InputRecorder::frameEnded() {
    ++completed_;
}

// With completed_ at 5 and written_ at 2, the list gets "frames 3" and then the line, and written_
// becomes 5. A second line before the next frame ends finds the two equal and follows directly.
void InputRecorder::add(std::string line) {
    if (completed_ > written_) {
        lines_.push_back("frames " + std::to_string(completed_ - written_));
        written_ = completed_;
    }
    lines_.push_back(std::move(line));
}

void InputRecorder::scriptCommand(const ScriptLine& l) {
    // A scripted store write or scene load is the game's input too; a read is not.
    const bool write = (l.verb == "store" && !l.words.empty() && l.words[0] == "set") ||
                       (l.verb == "scene" && !l.rest.empty());
    if (changesTheGame(l.verb) || write) {
        add(l.rest.empty() ? l.verb : l.verb + " " + l.rest);
    }
}

void InputRecorder::inputEvent(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Key: {
        // A key without a name is skipped before add(), so its frames stay uncounted until the
        // next line that is written.
        const std::string_view name = keyName(e.key);
        if (!name.empty()) {
            add(std::string("key ") + (e.down ? "down " : "up ") + std::string(name));
        }
        break;
    }
    case InputEvent::Kind::MouseButton:
        add(std::string("mouse ") + (e.down ? "down " : "up ") + std::to_string(e.button));
        break;
    case InputEvent::Kind::MouseMotion:
        add("mouse move " + exact(e.position.x) + " " + exact(e.position.y) + " " +
            exact(e.delta.x) + " " + exact(e.delta.y));
        break;
    case InputEvent::Kind::MouseWheel:
        // Vertical first, then horizontal: the other way round from the move line.
        add("mouse wheel " + exact(e.delta.y) + " " + exact(e.delta.x));
        break;
    case InputEvent::Kind::Axis:
        add("axis " + e.axis + " " + exact(e.value));
        break;
    case InputEvent::Kind::ReleaseAll:
        add("key up all");
        break;
    case InputEvent::Kind::PadConnected:
        add(e.connected ? (e.axis.empty() ? "pad connect" : "pad connect " + e.axis)
                        : "pad disconnect");
        break;
    case InputEvent::Kind::PadAxis:
        add("pad axis " + nameOf(gamepadAxisNames(), static_cast<int>(e.padAxis)) + " " +
            exact(e.value));
        break;
    case InputEvent::Kind::PadButton:
        add("pad button " + nameOf(gamepadButtonNames(), static_cast<int>(e.padButton)) +
            (e.down ? " down" : " up"));
        break;
    }
}

std::string InputRecorder::text() const {
    std::string out;
    for (const std::string& l : lines_) {
        out += l;
        out += '\n';
    }
    // The trailing frames go into the returned text only. written_ stays as it is, so a later
    // add() still counts them.
    if (completed_ > written_) {
        out += "frames " + std::to_string(completed_ - written_) + "\n";
    }
    return out;
}

bool InputRecorder::writeTo(const std::string& path) const {
    // Any path the player names, but only ever a regular file: a FIFO would hold the exit.
    std::string error;
    int fd = openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, error, false);
    if (fd < 0) {
        logLine("record: cannot write " + path + " (" + error + ")");
        return false;
    }
    const std::string body = text();
    size_t done = 0;
    // write() may take only part of the text, so each round goes on from `done`. An interrupted
    // call is tried again; any other failure leaves `done` short, which the check after the close
    // reports.
    while (done < body.size()) {
        ssize_t n = ::write(fd, body.data() + done, body.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done != body.size()) {
        logLine("record: cannot write " + path);
        return false;
    }
    return true;
}

// On false, `out` may already hold some of the file, so the caller has to throw it away.
bool parseRecording(const std::string& text, Recording& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    if (!std::getline(in, line) || line != InputRecorder::kHeader) {
        error = "line 1 is not \"" + std::string(InputRecorder::kHeader) + "\"";
        return false;
    }
    ++number;
    bool begun = false;
    while (std::getline(in, line)) {
        ++number;
        // After the marker, lines are taken as they come, even one that looks like a prelude line
        // or a second marker.
        if (begun) {
            out.body += line + "\n";
        } else if (line == InputRecorder::kBegin) {
            begun = true;
        } else if (line.rfind("# scene ", 0) == 0) {
            out.scene = line.substr(8);
        } else if (line.rfind("seed ", 0) == 0 || line.rfind("store set ", 0) == 0) {
            out.prelude += line + "\n";
        } else if (!line.empty() && line[0] != '#') {
            error = "line " + std::to_string(number) + " belongs to no recording: " + line;
            return false;
        }
    }
    if (!begun) {
        error = "no \"" + std::string(InputRecorder::kBegin) + "\" line";
        return false;
    }
    // The body must be a script; checking it now keeps a broken file from starting at all.
    int errorLine = 0;
    ScriptRunner::parse(out.body, error, errorLine);
    if (!error.empty()) {
        // This number counts from the body's first line, not the file's.
        error = "after the prelude, line " + std::to_string(errorLine) + ": " + error;
        return false;
    }
    return true;
}

} // namespace jobsite

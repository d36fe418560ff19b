/*
 * Sends each log line to stderr, to the open file if there is one, and then to the sinks, using
 * one state object shared by the free function and both classes. A LogCapture is itself a sink:
 * its constructor registers it, it stores a copy of each line it is handed, and its destructor
 * removes it again.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace jobsite {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void logLine(std::string_view text) {
    LogState& s = state();
    if (s.echo) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%.*s\n", static_cast<int>(text.size()), text.data());
        // Flushed per line, so what was logged is already handed to the system if the program then
        // crashes.
        std::fflush(s.file);
    }
    // A sink may remove itself; iterate over a copy.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) {
        sink(text);
    }
}

void Log::openFile(const std::string& path) {
    closeFile();
    // fopen gives null on failure, which logLine treats as no file open.
    state().file = std::fopen(path.c_str(), "a");
}

void Log::closeFile() {
    if (state().file) {
        std::fclose(state().file);
        state().file = nullptr;
    }
}

void Log::setEchoToStderr(bool on) {
    state().echo = on;
}

int Log::addSink(Sink sink) {
    // Ids only count up, so removing a sink does not free its id for a later one.
    int id = state().nextId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

// The sink captures this, so the object must keep its address; the deleted copy operations ensure
// that.
LogCapture::LogCapture()
    : sink_(Log::addSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    Log::removeSink(sink_);
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

int LogCapture::count(std::string_view exactLine) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), exactLine));
}

} // namespace jobsite

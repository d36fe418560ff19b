#include "engine/core/Log.h"

#include "engine/core/PrivateFile.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace jobsite {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    long long size = 0;
    long long cap = Log::kDefaultFileCap;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

// The log file for appending, as one of the game's own files; null with `error` when refused.
std::FILE* openForAppend(const std::string& path, long long& size, std::string& error) {
    int fd = openPrivateFile(path, O_WRONLY | O_CREAT | O_APPEND, error);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st = {};
    size = ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) {
        ::close(fd);
        error = "cannot open " + path;
    }
    return file;
}

// The full log becomes <path>.1 (the one before goes) and a fresh one starts; when it cannot be
// moved, it starts again from empty rather than grow past its cap.
void rotate(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    const std::string previous = s.path + ".1";
    std::string error;
    if (std::rename(s.path.c_str(), previous.c_str()) != 0) {
        int fd = openPrivateFile(s.path, O_WRONLY | O_TRUNC, error);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    s.size = 0;
    s.file = openForAppend(s.path, s.size, error);
    if (!s.file) {
        std::fprintf(stderr, "jobsite: the log stops here: %s\n", error.c_str());
    }
}

} // namespace

void logLine(std::string_view text) {
    LogState& s = state();
    if (s.echo) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        const auto bytes = static_cast<long long>(text.size()) + 1;
        if (s.size > 0 && s.size + bytes > s.cap) {
            rotate(s);
        }
    }
    if (s.file) {
        std::fprintf(s.file, "%.*s\n", static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
        s.size += static_cast<long long>(text.size()) + 1;
    }
    // A sink may remove itself; iterate over a copy.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) {
        sink(text);
    }
}

bool Log::openFile(const std::string& path, std::string& error, long long capBytes) {
    closeFile();
    LogState& s = state();
    s.path = path;
    s.cap = capBytes;
    s.file = openForAppend(path, s.size, error);
    if (s.file && s.size >= s.cap) {
        rotate(s); // what the last runs left is kept whole as the one before
    }
    return s.file != nullptr;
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

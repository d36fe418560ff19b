#pragma once
// The game's log: plain lines, no levels. Each line goes to stderr, to the log file when one is
// open, and to every sink (tests capture lines this way; the script runner prints them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jobsite {

void logLine(std::string_view text);

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    // Opens (appends to) a log file; replaces the previous one.
    static void openFile(const std::string& path);
    static void closeFile();
    static void setEchoToStderr(bool on);

    // Returns an id for removeSink. Sinks are called in the order they were added.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view exactLine) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int sink_;
};

} // namespace jobsite

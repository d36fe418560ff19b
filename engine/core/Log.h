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

    static constexpr long long kDefaultFileCap = 1 << 20;

    // Opens (appends to) a log file, replacing the previous one; never through a link, never a
    // FIFO or a device (false and `error` then, and lines go on to stderr and the sinks only).
    // The file stays under capBytes: when the next line would pass it, the file is moved to
    // <path>.1 (replacing the one there) and a fresh one begins; one already past it at the
    // open is moved first.
    static bool openFile(const std::string& path, std::string& error,
                         long long capBytes = kDefaultFileCap);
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

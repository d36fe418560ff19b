#pragma once
// Automation scripts: one command a line, run between frames as input events are. Used by
// tests, by the CI's end-to-end runs and by players who record and replay.
#include <functional>
#include <string>
#include <vector>

namespace jobsite {

// What a script needs from the program that runs it.
struct ScriptHost {
    std::function<void(int frames)> runFrames;
    double frameSeconds = 1.0 / 60.0;
    std::function<bool(const std::string& file)> screenshot;
    // verb is "click", "press" or "release"; false and an error text when it cannot.
    std::function<bool(const std::string& verb, const std::string& path, std::string& error)>
        uiAction;
    std::function<bool(const std::string& policy, std::string& error)> adsPolicy;
    std::function<void(const std::string& line)> print; // one output line
    // Told of each line just before it runs (a recorder keeps the ones that change the game).
    std::function<void(const struct ScriptLine& line)> onCommand;
    // Asked after every line: a signal number that stops the script there, or 0.
    std::function<int()> interrupted;
};

struct ScriptLine {
    int number = 0;
    std::string verb;
    std::vector<std::string> words; // after the verb
    std::string rest;               // everything after the verb, trimmed
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost host);

    // Checks every line first; an unknown command or a malformed one stops the script before
    // anything runs. Returns 0 when the script ran to its end, 2 on a script error (printed as
    // "script error: FILE:LINE: message"), 128 + the signal when one stopped it.
    int run(const std::string& text, const std::string& fileName);

    static std::vector<ScriptLine> parse(const std::string& text, std::string& error,
                                         int& errorLine);

private:
    bool execute(const ScriptLine& line, std::string& error);
    ScriptHost host_;
};

} // namespace jobsite

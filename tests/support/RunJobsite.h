#pragma once
// Runs the built jobsite binary as a player would start it, with an argument vector (no shell),
// and collects what it prints on standard output.
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace jobsite::game::test {

struct RunResult {
    int exitCode = -1; // -1 when it did not exit by itself
    int signal = 0;    // the signal that ended it, if one did
    std::vector<std::string> lines;
};

// The binary started with an argument vector (no shell), its standard output (and standard
// error too when asked) on the returned pipe; `env` comes before the test's own environment.
struct Spawned {
    pid_t pid = 0; // 0 when it could not start
    int out = -1;
};

inline Spawned spawnJobsite(const std::vector<std::string>& args, bool withStderr = false,
                            const std::vector<std::string>& env = {}) {
    Spawned s;
    int out[2];
    if (pipe(out) != 0) {
        return s;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (withStderr) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    }
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all{JOBSITE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText(env);
    for (char** e = environ; *e; ++e) {
        envText.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    if (posix_spawn(&s.pid, JOBSITE_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) {
        s.pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    s.out = out[0];
    return s;
}

// Runs the binary with an argument vector (no shell) and collects its standard output, and
// its standard error too when asked (interleaved as written); `env` as for spawnJobsite.
inline RunResult runJobsite(const std::vector<std::string>& args, bool withStderr = false,
                            const std::vector<std::string>& env = {}) {
    RunResult result;
    Spawned child = spawnJobsite(args, withStderr, env);
    if (child.out < 0) {
        return result;
    }
    std::string text;
    std::array<char, 4096> buffer;
    ssize_t n = 0;
    while ((n = read(child.out, buffer.data(), buffer.size())) > 0) {
        text.append(buffer.data(), static_cast<size_t>(n));
    }
    close(child.out);
    if (child.pid == 0) {
        return result;
    }
    int status = 0;
    waitpid(child.pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        result.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// Runs an automation script (a path under tests/) headless on the shipped content, with a
// fresh data directory of its own.
inline RunResult runScript(const std::string& script, int seed = 0) {
    static int runs = 0;
    std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) /
        ("jobsite-e2e-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
    std::filesystem::remove_all(data);
    // The scripts live beside the tests, one folder up from the content.
    const std::string path = std::string(JOBSITE_CONTENT_DIR) + "/../tests/" + script;
    RunResult run =
        runJobsite({"--headless", "--seed", std::to_string(seed), "--content", JOBSITE_CONTENT_DIR,
                    "--data-dir", data.string(), "--script", path});
    std::filesystem::remove_all(data);
    return run;
}

} // namespace jobsite::game::test

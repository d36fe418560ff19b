#pragma once
// The built jobsite binary run under strace (for injected faults: a kill or an error at the Nth
// call of a syscall), with an argument vector and its output thrown away.
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace jobsite::game::test {

constexpr const char* kStrace = "/usr/bin/strace";

// Runs strace with the game under it; returns the wait status.
inline int underStrace(const std::vector<std::string>& straceArgs,
                       const std::vector<std::string>& game) {
    std::vector<std::string> all{kStrace};
    all.insert(all.end(), straceArgs.begin(), straceArgs.end());
    all.push_back(JOBSITE_BINARY);
    all.insert(all.end(), game.begin(), game.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // LeakSanitizer cannot run under ptrace; it would turn every clean exit into a failure.
    std::vector<std::string> envText{"ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
        envText.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, kStrace, &actions, nullptr, argv.data(), envp.data()) == 0) {
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

} // namespace jobsite::game::test

#include "engine/runtime/CrashReport.h"

#include "engine/core/Log.h"
#include "engine/runtime/Version.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace jobsite {
namespace {

// Everything the handlers read is in fixed buffers filled beforehand: a handler may only make
// async-signal-safe calls, so no allocation, no stdio, no locks.
constexpr int kLogLines = 24;
// Includes the terminating zero, so a log line keeps at most 239 bytes.
constexpr std::size_t kLineBytes = 240;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct CrashState {
    char path[4096] = {};
    char scene[128] = {};
    char cause[512] = {};
    char lines[kLogLines][kLineBytes] = {};
    // The ring slot to be written next; once the ring has filled, it holds the oldest line.
    int nextLine = 0;
    // Set by the first handler to start a report and never cleared, so a later entry writes
    // nothing.
    std::atomic<bool> reporting{false};
    bool installed = false;
    // Parallel to kFatalSignals: entry i is the action that install replaced for signal i of that
    // list.
    struct sigaction previous[std::size(kFatalSignals)] = {};
};

CrashState gState;
alignas(16) unsigned char gAltStack[256 * 1024];

// Cuts text that is too long and always ends it with a zero. capacity must be at least 1, or
// capacity - 1 wraps around.
void copyText(char* dst, std::size_t capacity, std::string_view text) {
    std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

// write may take only part of the text, so the loop goes on from where it stopped. An interrupted
// call is tried again; any other failure drops the rest, as a dying process has nowhere to report
// it.
void put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV (segmentation fault)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGFPE:
        return "SIGFPE (arithmetic fault)";
    case SIGABRT:
        return "SIGABRT (abort)";
    default:
        return "a fatal signal";
    }
}

// The report file, opened as the data folder's rules ask (a regular file of our own, never
// through a link, never waiting on a FIFO), with async-signal-safe calls only; -1 if refused.
int openReport() {
    int fd = ::open(gState.path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void writeReport(const char* cause) {
    // A quit signal from here on ends the game at once: the report must never hold it up.
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(SIGTERM, &plain, nullptr);
    ::sigaction(SIGINT, &plain, nullptr);
    int fd = openReport();
    if (fd >= 0) {
        put(fd, "Jobsite crash report\nversion: ");
        put(fd, gameVersion());
        put(fd, "\ncause: ");
        put(fd, cause);
        put(fd, "\nscene: ");
        put(fd, gState.scene[0] ? gState.scene : "(none yet)");
        put(fd, "\n\nlast log lines:\n");
        for (int i = 0; i < kLogLines; ++i) {
            const char* line = gState.lines[(gState.nextLine + i) % kLogLines];
            if (line[0]) {
                put(fd, "  ");
                put(fd, line);
                put(fd, "\n");
            }
        }
        put(fd, "\nbacktrace:\n");
        void* frames[64];
        int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    put(STDERR_FILENO, "jobsite: crashed: ");
    put(STDERR_FILENO, cause);
    if (fd >= 0) {
        put(STDERR_FILENO, "; report written to ");
        put(STDERR_FILENO, gState.path);
    } else {
        put(STDERR_FILENO, "; no report could be written to ");
        put(STDERR_FILENO, gState.path);
    }
    put(STDERR_FILENO, "\n");
}

// Dies of `sig` as the game would have without us, so the exit status and core dumps stay.
[[noreturn]] void dieOf(int sig) {
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(sig, &plain, nullptr);
    // A signal is blocked while its own handler runs, so without this raise would leave it pending
    // and the process would reach _exit instead of dying of the signal.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

// Does not return, even if an earlier handler does: returning from a real fault would run the same
// faulting instruction again.
void onFatalSignal(int sig, siginfo_t* info, void* context) {
    // A fault while reporting (or a second thread's) only dies.
    if (!gState.reporting.exchange(true)) {
        writeReport(signalName(sig));
    }
    // A handler that was there before (a sanitizer's, in test builds) still has its say.
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        const struct sigaction& before = gState.previous[i];
        if (kFatalSignals[i] != sig) {
            continue;
        }
        // The flag tells which of the two handler fields is in use, and so which arguments the
        // handler takes.
        if (before.sa_flags & SA_SIGINFO) {
            if (before.sa_sigaction) {
                before.sa_sigaction(sig, info, context);
            }
        } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN &&
                   before.sa_handler) {
            before.sa_handler(sig);
        }
    }
    dieOf(sig);
}

// Runs as ordinary code rather than in a signal handler, so it may build strings. With
// crashOnPurpose("throw") left uncaught, the cause reads "uncaught exception: a crash asked for on
// the command line". dieOf restores the default action first, so its SIGABRT does not enter
// onFatalSignal.
void onTerminate() {
    if (!gState.reporting.exchange(true)) {
        std::string cause = "uncaught exception";
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                cause += std::string(": ") + ex.what();
            } catch (...) {
                cause += " of an unknown type";
            }
        } else {
            cause = "std::terminate without an exception";
        }
        copyText(gState.cause, sizeof gState.cause, cause);
        writeReport(gState.cause);
    }
    dieOf(SIGABRT);
}

} // namespace

void CrashReport::install(const std::string& dataDir) {
    copyText(gState.path, sizeof gState.path, dataDir + "/crash.txt");
    // A second call only changes the path. Going on would add a second log sink and save
    // onFatalSignal as its own predecessor, which it would then call without end.
    if (gState.installed) {
        return;
    }
    gState.installed = true;
    // The first backtrace() loads its unwinder, which allocates: do it now, not in a handler.
    void* warm[4];
    ::backtrace(warm, 4);
    Log::addSink([](std::string_view line) {
        copyText(gState.lines[gState.nextLine], kLineBytes, line);
        gState.nextLine = (gState.nextLine + 1) % kLogLines;
    });
    // Its own stack, so that a stack overflow can still be reported.
    stack_t alt = {};
    alt.ss_sp = gAltStack;
    alt.ss_size = sizeof gAltStack;
    ::sigaltstack(&alt, nullptr);
    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    // SA_ONSTACK is what moves the handler onto the stack set above; SA_SIGINFO selects the
    // three-argument form.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        ::sigaction(kFatalSignals[i], &action, &gState.previous[i]);
    }
    std::set_terminate(onTerminate);
}

void CrashReport::noteScene(std::string_view name) {
    // Skips the copy while the name is unchanged, which makes frequent calls cheap.
    if (name != gState.scene) {
        copyText(gState.scene, sizeof gState.scene, name);
    }
}

std::string CrashReport::takeLastReport(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path report = fs::path(dataDir) / "crash.txt";
    // Only a report of ours: a link or a FIFO planted at the name stays where it is.
    if (!fs::is_regular_file(fs::symlink_status(report, ec))) {
        return {};
    }
    auto written = fs::last_write_time(report, ec);
    std::time_t when =
        ec ? std::time(nullptr)
           : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm utc = {};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    fs::path dated = fs::path(dataDir) / (std::string("crash-") + stamp + ".txt");
    for (int n = 2; fs::exists(dated, ec); ++n) {
        dated =
            fs::path(dataDir) / (std::string("crash-") + stamp + "-" + std::to_string(n) + ".txt");
    }
    fs::rename(report, dated, ec);
    return ec ? report.string() : dated.string();
}

bool CrashReport::crashOnPurpose(std::string_view how) {
    // Logged before the crash, so that the line reaches the ring and shows in the report.
    logLine("crashing on purpose (" + std::string(how) + ")");
    if (how == "signal") {
        ::raise(SIGSEGV);
    } else if (how == "abort") {
        std::abort();
    } else if (how == "throw") {
        throw std::runtime_error("a crash asked for on the command line");
    }
    return false;
}

} // namespace jobsite

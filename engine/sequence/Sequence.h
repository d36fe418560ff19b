#pragma once
// Timed sequences: C++20 coroutines whose steps are separated by waits of scaled game time, of
// real time, or of one frame. The scheduler owns every running sequence; a Sequence value is
// only a move-only carrier between the coroutine call and SequenceScheduler::start().
//
//   Sequence LevelSelect::openLevel(int n) {
//       co_await waitForSecondsRealtime(2.64f);
//       SceneManager::load("Levels");
//   }
//
// Coroutine parameters are taken by value (never const& or string_view): the frame outlives
// the call's temporaries. Member coroutines capture `this`; the owner's sequences are stopped
// before the owner is destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace jobsite {

enum class WaitKind : uint8_t { None, NextFrame, Scaled, Realtime, Child };

class Sequence;

namespace detail {
struct SequencePromise {
    WaitKind waitKind = WaitKind::None;
    int64_t waitNanos = 0;                        // duration of the pending wait
    std::coroutine_handle<SequencePromise> child; // set with WaitKind::Child
    std::exception_ptr error;

    Sequence get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Never rethrown out of resume(): the scheduler logs it and frees the frame.
    void unhandled_exception() noexcept { error = std::current_exception(); }
};
} // namespace detail

class Sequence {
public:
    using promise_type = detail::SequencePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h)
        : handle_(h) {}
    Sequence(Sequence&& o) noexcept
        : handle_(o.handle_) {
        o.handle_ = {};
    }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await child()` runs the child at once up to its first wait and on to its end, then
    // goes on in the same pass. The scheduler takes the child's frame over; an exception
    // escaping the child ends the whole sequence.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Awaiters: each only records its wait on the promise; the scheduler does the rest.
struct SequenceWait {
    WaitKind kind;
    int64_t nanos;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::SequencePromise> h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitNanos = nanos;
    }
    void await_resume() const noexcept {}
};

SequenceWait waitForSeconds(float seconds);         // scaled game time; frozen at time scale 0
SequenceWait waitForSecondsRealtime(float seconds); // real time
SequenceWait nextFrame();                           // resumes in the next frame's sequence phase

using SequenceId = uint64_t; // 0 is never a live sequence

// Runs every started sequence. One instance per process, reached through sequences().
class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait (as a started routine does), then keeps it.
    // `owner` groups sequences for stopOwner; `name` is for stopByName and error lines.
    // Returns 0 when the sequence ended at once, was empty, or the scheduler is shutting down.
    SequenceId start(Sequence sequence, const void* owner, std::string name);

    // False once stopped, even while a self-stop waits for the next suspension.
    bool isRunning(SequenceId id) const;
    // Stopping the running sequence itself takes effect at its next suspension.
    void stop(SequenceId id);
    void stopByName(const void* owner, const std::string& name);
    void stopOwner(const void* owner);
    void stopAll();

    // Resumes, in start order, every sequence whose wait is due at the current clocks
    // (TimeControl::scaledNanos / realNanos). Called once per frame by the frame loop.
    void resumeDue();

    std::size_t runningCount() const;
    // The sequence whose code is running now (the innermost when one starts another), 0 outside.
    SequenceId current() const;
    // Refuses new starts from now on (used while the program ends).
    void shutDown();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

SequenceScheduler& sequences();

} // namespace jobsite

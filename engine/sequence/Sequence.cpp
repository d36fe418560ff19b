#include "engine/sequence/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jobsite {

Sequence detail::SequencePromise::get_return_object() {
    return Sequence(Sequence::Handle::from_promise(*this));
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

void Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    // No symmetric transfer: the scheduler resumes the child, so nesting never grows the stack.
    parent.promise().waitKind = WaitKind::Child;
    parent.promise().child = release();
}

namespace {

constexpr int64_t kDueToleranceNanos = 1000;
// Longer waits never come due in practice; the cap keeps the nanosecond sum from overflowing.
constexpr double kMaxWaitSeconds = 1e9;

int64_t toNanos(float seconds) {
    double s = static_cast<double>(seconds);
    if (!(s > 0)) { // negative and NaN
        return 0;
    }
    return std::llround(std::min(s, kMaxWaitSeconds) * 1e9);
}

} // namespace

SequenceWait waitForSeconds(float seconds) {
    return {WaitKind::Scaled, toNanos(seconds)};
}
SequenceWait waitForSecondsRealtime(float seconds) {
    return {WaitKind::Realtime, toNanos(seconds)};
}
SequenceWait nextFrame() {
    return {WaitKind::NextFrame, 0};
}

struct SequenceScheduler::Impl {
    struct Entry {
        std::vector<Sequence::Handle> chain; // root first; the last one is the one that runs
        const void* owner = nullptr;
        std::string name;
        std::size_t ownerSlot = 0; // index in byOwner[owner]
        bool running = false;
        bool stopRequested = false;
    };
    struct Timer {
        int64_t dueNanos;
        SequenceId id;
        bool operator>(const Timer& o) const { return dueNanos > o.dueNanos; }
    };

    // Element references stay valid across rehashing, which run() relies on while a sequence
    // starts others.
    std::unordered_map<SequenceId, Entry> entries;
    std::unordered_map<const void*, std::vector<SequenceId>> byOwner;
    // Waits are recorded here; a stopped sequence leaves stale ids that are skipped (and swept
    // once they outnumber the live entries).
    std::vector<SequenceId> nextFrame;
    std::vector<Timer> scaledTimers; // min-heaps on dueNanos
    std::vector<Timer> realTimers;
    SequenceId nextId = 1;
    SequenceId current = 0;
    std::size_t stopsPending = 0;
    bool inResume = false;
    bool shuttingDown = false;

    static void pushTimer(std::vector<Timer>& heap, Timer t) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), std::greater<>{});
    }

    static void popDue(std::vector<Timer>& heap, int64_t now, std::vector<SequenceId>& out) {
        while (!heap.empty() && heap.front().dueNanos <= now + kDueToleranceNanos) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
            out.push_back(heap.back().id);
            heap.pop_back();
        }
    }

    void sweepStale() {
        auto gone = [this](SequenceId id) { return !entries.contains(id); };
        std::erase_if(nextFrame, gone);
        for (auto* heap : {&scaledTimers, &realTimers}) {
            std::erase_if(*heap, [&](const Timer& t) { return gone(t.id); });
            std::make_heap(heap->begin(), heap->end(), std::greater<>{});
        }
    }

    // Swap-remove keeps stopping one of many sequences of an owner O(1).
    void unlinkOwner(const Entry& e) {
        auto owned = byOwner.find(e.owner);
        std::vector<SequenceId>& ids = owned->second;
        SequenceId moved = ids.back();
        ids[e.ownerSlot] = moved;
        entries.find(moved)->second.ownerSlot = e.ownerSlot;
        ids.pop_back();
        if (ids.empty()) {
            byOwner.erase(owned);
        }
    }

    // Erases the entry first, then destroys the frames innermost first: a local's destructor
    // may call back into the scheduler and must not find the entry half gone.
    void destroy(std::unordered_map<SequenceId, Entry>::iterator it) {
        std::vector<Sequence::Handle> chain = std::move(it->second.chain);
        if (it->second.stopRequested) {
            --stopsPending;
        }
        unlinkOwner(it->second);
        entries.erase(it);
        if (nextFrame.size() + scaledTimers.size() + realTimers.size() > 2 * entries.size() + 64) {
            sweepStale();
        }
        for (auto h = chain.rbegin(); h != chain.rend(); ++h) {
            h->destroy();
        }
    }

    void fail(std::unordered_map<SequenceId, Entry>::iterator it, const std::exception_ptr& error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        logLine("sequence " + std::to_string(it->first) + " \"" + it->second.name +
                "\" failed: " + what);
        destroy(it);
    }

    // Resumes the innermost frame of a sequence and loops between parent and child until it
    // waits, ends or fails. Returns true while the sequence is still kept.
    bool run(SequenceId id) {
        auto it = entries.find(id);
        Entry& e = it->second;
        e.running = true;
        SequenceId outer = std::exchange(current, id);
        for (;;) {
            Sequence::Handle leaf = e.chain.back();
            leaf.promise().waitKind = WaitKind::None;
            leaf.resume();
            // A running entry is never erased (stops of it are deferred), but `it` may be stale
            // after starts inside resume().
            it = entries.find(id);
            if (leaf.done()) {
                if (std::exception_ptr error = leaf.promise().error) {
                    current = outer;
                    fail(it, error);
                    return false;
                }
                if (e.chain.size() == 1 || e.stopRequested) {
                    break;
                }
                e.chain.pop_back();
                leaf.destroy();
                continue; // the parent goes on in the same pass
            }
            if (e.stopRequested) {
                break;
            }
            detail::SequencePromise& p = leaf.promise();
            if (p.waitKind == WaitKind::Child) {
                e.chain.push_back(std::exchange(p.child, {}));
                continue;
            }
            current = outer;
            e.running = false;
            switch (p.waitKind) {
            case WaitKind::Scaled:
                pushTimer(scaledTimers, {TimeControl::scaledNanos() + p.waitNanos, id});
                break;
            case WaitKind::Realtime:
                pushTimer(realTimers, {TimeControl::realNanos() + p.waitNanos, id});
                break;
            default: // next frame, and any other awaitable that suspended
                nextFrame.push_back(id);
                break;
            }
            return true;
        }
        current = outer;
        destroy(it);
        return false;
    }
};

SequenceScheduler::SequenceScheduler()
    : impl_(std::make_unique<Impl>()) {}

SequenceScheduler::~SequenceScheduler() {
    shutDown();
    stopAll();
}

SequenceId SequenceScheduler::start(Sequence sequence, const void* owner, std::string name) {
    if (!sequence.valid() || impl_->shuttingDown) {
        return 0;
    }
    SequenceId id = impl_->nextId++;
    Impl::Entry& e = impl_->entries[id];
    e.chain.push_back(sequence.release());
    e.owner = owner;
    e.name = std::move(name);
    std::vector<SequenceId>& owned = impl_->byOwner[owner];
    e.ownerSlot = owned.size();
    owned.push_back(id);
    return impl_->run(id) ? id : 0;
}

bool SequenceScheduler::isRunning(SequenceId id) const {
    auto it = impl_->entries.find(id);
    return it != impl_->entries.end() && !it->second.stopRequested;
}

void SequenceScheduler::stop(SequenceId id) {
    auto it = impl_->entries.find(id);
    if (it == impl_->entries.end()) {
        return;
    }
    Impl::Entry& e = it->second;
    if (e.running) {
        // Its frame is on the stack: destroying it now would pull the floor from under it.
        if (!e.stopRequested) {
            e.stopRequested = true;
            ++impl_->stopsPending;
        }
        return;
    }
    impl_->destroy(it);
}

void SequenceScheduler::stopByName(const void* owner, const std::string& name) {
    auto owned = impl_->byOwner.find(owner);
    if (owned == impl_->byOwner.end()) {
        return;
    }
    std::vector<SequenceId> ids;
    for (SequenceId id : owned->second) {
        if (impl_->entries.at(id).name == name) {
            ids.push_back(id);
        }
    }
    // Stopping runs destructors that may stop or start others; look each id up again.
    std::sort(ids.begin(), ids.end());
    for (SequenceId id : ids) {
        stop(id);
    }
}

void SequenceScheduler::stopOwner(const void* owner) {
    auto owned = impl_->byOwner.find(owner);
    if (owned == impl_->byOwner.end()) {
        return;
    }
    std::vector<SequenceId> ids = owned->second;
    std::sort(ids.begin(), ids.end());
    for (SequenceId id : ids) {
        stop(id);
    }
}

void SequenceScheduler::stopAll() {
    std::vector<SequenceId> ids;
    ids.reserve(impl_->entries.size());
    for (const auto& [id, e] : impl_->entries) {
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    for (SequenceId id : ids) {
        stop(id);
    }
}

void SequenceScheduler::resumeDue() {
    Impl& s = *impl_;
    if (s.inResume) {
        return;
    }
    s.inResume = true;
    // A snapshot: waits recorded during this pass, even of zero length, come due in the next.
    std::vector<SequenceId> due;
    due.swap(s.nextFrame);
    Impl::popDue(s.scaledTimers, TimeControl::scaledNanos(), due);
    Impl::popDue(s.realTimers, TimeControl::realNanos(), due);
    // Ids grow with each start, so id order is start order. Each live entry waits on one thing
    // at a time, so no id is listed twice.
    std::sort(due.begin(), due.end());
    for (SequenceId id : due) {
        // One resumed earlier in this pass may have stopped this one.
        auto it = s.entries.find(id);
        if (it != s.entries.end() && !it->second.running) {
            s.run(id);
        }
    }
    s.inResume = false;
}

std::size_t SequenceScheduler::runningCount() const {
    return impl_->entries.size() - impl_->stopsPending;
}

SequenceId SequenceScheduler::current() const {
    return impl_->current;
}

void SequenceScheduler::shutDown() {
    impl_->shuttingDown = true;
}

SequenceScheduler& sequences() {
    static SequenceScheduler scheduler;
    return scheduler;
}

} // namespace jobsite

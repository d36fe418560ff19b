#pragma once
// The GL driver keeps some allocations past the context's end and unloads itself before the
// leak check can name it. Those are not ours: while one of these lives, sanitizer builds leave
// this thread's allocations out of the leak check. Only around driver set-up and tear-down.
#if defined(__SANITIZE_ADDRESS__)
#define JOBSITE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JOBSITE_LSAN 1
#endif
#endif
#ifdef JOBSITE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace jobsite {

class DriverAllocations {
public:
#ifdef JOBSITE_LSAN
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace jobsite

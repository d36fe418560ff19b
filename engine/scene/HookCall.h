#pragma once
// Calls one hook of one component; an exception out of it is logged with the component's path
// and the hook's name, and the caller goes on with the next hook.
#include <exception>
#include <string_view>

namespace jobsite {

class Component;

void reportHookError(const Component& c, std::string_view hook, std::string_view what);

template <class F> void callHook(Component& c, std::string_view hook, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        reportHookError(c, hook, e.what());
    } catch (...) {
        reportHookError(c, hook, "unknown exception");
    }
}

} // namespace jobsite

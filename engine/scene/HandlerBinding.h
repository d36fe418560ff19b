#pragma once
// A UI event's target as content writes it: "/Bridge#InputManager.ArmUp", optionally with an
// int or bool argument for handlers that take one. Resolved when invoked, so a target that
// was destroyed or never existed logs a line and does nothing.
#include "engine/scene/Describe.h"

#include <optional>
#include <string>
#include <string_view>

namespace jobsite {

struct HandlerBinding {
    std::string target; // object path, '#', component type, '.', handler name
    int argument = 0;
    bool hasArgument = false;
    // The component the loader resolved the target to. When set and alive, invoke calls it
    // instead of looking the path up, so copies of a template call their own copy.
    RefBase bound;

    bool empty() const { return target.empty(); }
    // Calls the handler; false (and a log line) when it cannot be found.
    bool invoke() const;
};

struct FoundHandler {
    HandlerArg arg;
    HandlerCall call;
};

// The handler `name` that a component describes, if any.
std::optional<FoundHandler> findHandler(Component& c, std::string_view name);

// Splits "PATH#Type.handler" into its three parts; false when malformed.
bool splitHandlerTarget(std::string_view text, std::string_view& path, std::string_view& type,
                        std::string_view& handler);

} // namespace jobsite

#pragma once
// Errors that cross module lines. A behaviour's hook that throws is logged by the frame loop
// with the object's path, and the frame goes on.
#include <stdexcept>
#include <string>

namespace jobsite {

// Reading through an empty Ref: none set, or its object was destroyed.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what)
        : std::runtime_error(what) {}
};

// Broken content: the message names the file, the object path and the field.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what)
        : std::runtime_error(what) {}
};

} // namespace jobsite

#pragma once
// Errors that cross module lines. A behaviour's hook that throws is logged by the frame loop
// with the object's path, and the frame goes on.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Text from a file as an error message can carry it: control characters (a NUL would cut the
// message short) become \xNN.
inline std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace jobsite

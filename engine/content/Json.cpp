#include "engine/content/Json.h"

#include "engine/core/Errors.h"

namespace jobsite {

Json parseContentJson(const std::string& text, const std::string& name) {
    try {
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        // Syntax errors, and out_of_range for a number too large for a double. The library's
        // message starts with its own error code; keep only what a designer needs.
        std::string what = e.what();
        auto colon = what.find("] ");
        throw ContentError(name + ": invalid JSON: " +
                           (colon == std::string::npos ? what : what.substr(colon + 2)));
    }
}

std::string describeJsonType(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unknown value";
    }
}

} // namespace jobsite

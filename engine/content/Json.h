#pragma once
// The JSON library, for the engine's .cpp files only: engine headers name JsonValue and
// JsonDocument (declared, never defined, there) so that no header pulls the library in.
#include <nlohmann/json.hpp>
#include <string>

namespace jobsite {

using Json = nlohmann::json;

// A view of one value inside a parsed document; valid while the document lives.
struct JsonValue {
    const Json& json;
};

// An owned parsed document.
struct JsonDocument {
    Json json;
};

// Parses content text; comments are allowed, as level designers annotate files. Throws
// ContentError "<name>: <what went wrong>".
Json parseContentJson(const std::string& text, const std::string& name);

// "a number", "a string"...: for messages.
std::string describeJsonType(const Json& v);

} // namespace jobsite

#pragma once
// The kit's JSON-file loader: a text asset by name, parsed and read into a fresh record by
// member name. Any failure of the reader (unknown member, wrong type, unknown enumerator
// name, broken JSON) fails the whole load and leaves the caller's record untouched.
#include "engine/content/JsonRecord.h"

#include <memory>
#include <string>

namespace Velkora::Core {

class JsonFileLoader {
public:
    // The text of asset `name` ("game_configuration"); false with `error` set when missing.
    static bool readText(const std::string& name, std::string& text, std::string& error);

    template <class T> static bool load(const std::string& name, T& record, std::string& error) {
        std::string text;
        if (!readText(name, text, error)) {
            return false;
        }
        T fresh{};
        if (!jobsite::readJsonRecord(text, fresh, error)) {
            error = name + ": " + error;
            return false;
        }
        record = std::move(fresh);
        return true;
    }
};

} // namespace Velkora::Core

/*
 * Parses the text, fills the record through readStruct, and turns an exception from either step
 * into false plus its message, so callers need no try block.
 */
#include "engine/content/JsonRecord.h"

#include "engine/content/FieldReader.h"
#include "engine/content/Json.h"
#include "engine/core/Errors.h"

namespace jobsite {

bool readJsonRecord(const std::string& jsonText, const FieldInfo& record, std::string& error) {
    try {
        Json json = parseContentJson(jsonText, "record");
        readStruct(record, JsonValue{json});
        return true;
    } catch (const std::exception& e) { // ContentError, or the library on odd input
        error = e.what();
        return false;
    }
}

} // namespace jobsite

#pragma once
// Fills a plain record from JSON text by member name, through the record's describe(): the
// configuration asset and other data files that are not scenes. Strict as content is: an
// unknown member, a value of the wrong JSON type, an unknown enumerator name or text that is
// not JSON fails the whole read. Members the text does not name keep the record's values.
#include "engine/scene/Describe.h"

#include <string>

namespace jobsite {

// False with `error` set on any failure; `record` may then be partly written, so read into a
// fresh record and keep it only on success. References and handlers are refused.
bool readJsonRecord(const std::string& jsonText, const FieldInfo& record, std::string& error);

template <class T> bool readJsonRecord(const std::string& jsonText, T& record, std::string& error) {
    return readJsonRecord(
        jsonText, FieldInfo{FieldKind::Struct, &record, detail::structAccessFor<T>()}, error);
}

} // namespace jobsite

#pragma once
// Collects the described fields of one object in order: the common first step of every
// visitor that walks two objects side by side (copies) or one object's fields by name.
#include "engine/scene/Describe.h"

#include <string>
#include <vector>

namespace jobsite {

struct NamedField {
    std::string name;
    FieldInfo info;
};

class FieldList : public Describe {
public:
    std::vector<NamedField> fields;

protected:
    void visitField(std::string_view name, const FieldInfo& f) override {
        fields.push_back({std::string(name), f});
    }
};

std::vector<NamedField> describedFields(Component& c);
std::vector<NamedField> describedFields(const FieldInfo& structField);

} // namespace jobsite

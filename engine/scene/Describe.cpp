/*
 * Picks the part of an object that a reference field should hold, and gathers described fields
 * into a list. Each entry points into the described object, so the list must not be used after
 * that object is gone.
 */
#include "engine/scene/Describe.h"

#include "engine/scene/FieldList.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {
namespace detail {

Object* pickSceneObject(SceneObject& o) {
    return &o;
}
Object* pickTransform(SceneObject& o) {
    return &o.transform();
}

Object* pickComponent(SceneObject& o, bool (*accepts)(const Object*)) {
    for (auto& c : o.components()) {
        if (accepts(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

} // namespace detail

std::vector<NamedField> describedFields(Component& c) {
    FieldList list;
    c.describe(list);
    return std::move(list.fields);
}

std::vector<NamedField> describedFields(const FieldInfo& f) {
    FieldList list;
    // The field must be of kind Struct, because structAccess() casts without checking.
    f.structAccess().describe(f.ptr, list);
    return std::move(list.fields);
}

} // namespace jobsite

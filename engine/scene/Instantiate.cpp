/*
 * Copies an object tree in two passes. copyTree first builds silent twins of the objects and
 * components, recording in Remap which copy stands for which source and in pairs which components
 * still need their values. Only when the whole tree exists does instantiate copy the described
 * fields, because a ref may point at an object that is built later in the walk. Refs and handler
 * bindings go through Remap on the way. bringToLife comes last, so hooks find the fields filled
 * in.
 */
#include "engine/scene/FieldList.h"
#include "engine/scene/HandlerBinding.h"
#include "engine/scene/SceneManager.h"

#include <unordered_map>

namespace jobsite {
namespace {

using Remap = std::unordered_map<const Object*, Object*>;

// Declared ahead because the two functions recurse into each other: a struct field is itself a
// list of fields.
void copyField(const FieldInfo& from, const FieldInfo& to, const Remap& remap);

void copyFields(const std::vector<NamedField>& from, const std::vector<NamedField>& to,
                const Remap& remap) {
    // Same type on both sides, so the lists line up; sizes differ only if describe() branches.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        copyField(from[i].info, to[i].info, remap);
    }
}

void copyField(const FieldInfo& from, const FieldInfo& to, const Remap& remap) {
    // The kind of the source decides the casts on both sides, so both pointers must refer to the
    // same field type; each cast relies on it.
    switch (from.kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(to.ptr) = *static_cast<bool*>(from.ptr);
        break;
    case FieldKind::Int:
        *static_cast<int*>(to.ptr) = *static_cast<int*>(from.ptr);
        break;
    case FieldKind::Float:
        *static_cast<float*>(to.ptr) = *static_cast<float*>(from.ptr);
        break;
    case FieldKind::String:
        *static_cast<std::string*>(to.ptr) = *static_cast<std::string*>(from.ptr);
        break;
    case FieldKind::Vec2:
        *static_cast<Vec2*>(to.ptr) = *static_cast<Vec2*>(from.ptr);
        break;
    case FieldKind::Vec3:
        *static_cast<Vec3*>(to.ptr) = *static_cast<Vec3*>(from.ptr);
        break;
    case FieldKind::Vec4:
        *static_cast<Vec4*>(to.ptr) = *static_cast<Vec4*>(from.ptr);
        break;
    case FieldKind::Color:
        *static_cast<Color*>(to.ptr) = *static_cast<Color*>(from.ptr);
        break;
    case FieldKind::Quat:
        *static_cast<Quat*>(to.ptr) = *static_cast<Quat*>(from.ptr);
        break;
    case FieldKind::Enum:
        // The concrete enum type is unknown here, so the field's own accessors read and write the
        // value.
        to.enumAccess().set(to.ptr, from.enumAccess().get(from.ptr));
        break;
    case FieldKind::Ref: {
        // An empty or destroyed target reads as null, which has no entry in the map, so the copy's
        // ref is set empty too. A target outside the tree has no entry either and is kept as it
        // is.
        Object* target = static_cast<RefBase*>(from.ptr)->object();
        auto it = remap.find(target);
        static_cast<RefBase*>(to.ptr)->set(it == remap.end() ? target : it->second);
        break;
    }
    case FieldKind::Asset:
        to.assetAccess().set(to.ptr, from.assetAccess().get(from.ptr));
        break;
    case FieldKind::List: {
        size_t n = from.listAccess().size(from.ptr);
        // Resize before taking any element pointer, since growing a list can move its storage.
        // With 3 source elements and 5 in the destination, the last two are dropped; each
        // remaining one is then copied by its own kind, so refs within lists are remapped too.
        to.listAccess().resize(to.ptr, n);
        for (size_t i = 0; i < n; ++i) {
            copyField(from.listAccess().element(from.ptr, i), to.listAccess().element(to.ptr, i),
                      remap);
        }
        break;
    }
    case FieldKind::Handler: {
        auto& dst = *static_cast<HandlerBinding*>(to.ptr);
        dst = *static_cast<HandlerBinding*>(from.ptr);
        // A binding whose bound ref is empty finds no entry and keeps the text it was copied with.
        auto it = remap.find(dst.bound.object());
        if (it != remap.end()) {
            dst.bound.set(it->second);
            // The text must name the copy too, for dumps and for a bound copy that goes away.
            std::string_view path, type, name;
            if (splitHandlerTarget(dst.target, path, type, name)) {
                // With "/Door#Lock.Open" copied under /Room, the text becomes
                // "/Room/Door#Lock.Open". The name is a view into dst.target itself, so the new
                // string has to be complete before it is assigned.
                dst.target = static_cast<Component*>(it->second)->path() + "." + std::string(name);
            }
        }
        break;
    }
    case FieldKind::Struct:
        copyFields(describedFields(from), describedFields(to), remap);
        break;
    }
}

// Builds the silent copy of src and its subtree, parents before children, and adds to remap and
// pairs as it goes. Field values are left to the caller.
SceneObject& copyTree(const SceneObject& src, Scene& scene, Transform* parent, Remap& remap,
                      std::vector<std::pair<Component*, Component*>>& pairs) {
    SceneObject& dst = scene.createUnborn(src.name(), parent);
    dst.setTag(src.tag());
    dst.setActive(src.activeSelf());
    const Transform& st = src.transform();
    dst.transform().setLocalPosition(st.localPosition());
    dst.transform().setLocalRotation(st.localRotation());
    dst.transform().setLocalScale(st.localScale());
    remap[&src] = &dst;
    // The transform needs its own entry: a ref may point at it instead of at its object, and the
    // loop below skips built-in components.
    remap[&st] = &dst.transform();
    for (auto& c : src.components()) {
        if (c->type().builtIn) {
            continue;
        }
        Component* copy = dst.addComponent(c->type());
        remap[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : st.children()) {
        copyTree(child->object(), scene, &dst.transform(), remap, pairs);
    }
    return dst;
}

} // namespace

// The copy joins the parent's scene, or the active scene when there is no parent, even if the
// original lives elsewhere.
SceneObject& instantiate(const SceneObject& original, Transform* parent) {
    Scene& scene = parent ? *parent->object().scene() : SceneManager::active();
    Remap remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    SceneObject& root = copyTree(original, scene, parent, remap, pairs);
    if (parent) {
        // A template's pose is relative to wherever it sat; the copy keeps it under the parent.
        root.transform().setLocalPosition(original.transform().localPosition());
    } else {
        // Without a parent, the copied local pose would lose what the original's parents add. An
        // original at local (1,0,0) under an unrotated, unscaled parent at (10,0,0) is copied to
        // (11,0,0). The scale stays the local one.
        root.transform().setPosition(original.transform().position());
        root.transform().setRotation(original.transform().rotation());
    }
    for (auto& [from, to] : pairs) {
        copyFields(describedFields(*from), describedFields(*to), remap);
        auto* fb = dynamic_cast<Behaviour*>(from);
        auto* tb = dynamic_cast<Behaviour*>(to);
        if (fb && tb) {
            tb->setEnabled(fb->enabled());
        }
    }
    scene.bringToLife(root);
    return root;
}

// The null parent makes the copy a root of the active scene; the given pose then replaces the one
// taken from the original.
SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
    SceneObject& o = instantiate(original, nullptr);
    o.transform().setPositionAndRotation(position, rotation);
    return o;
}

} // namespace jobsite

/*
 * Turns components and objects into JSON text, and sets a single field from JSON text. For a dump,
 * describedFields lists each field's name, kind and address, and fieldValue converts by kind,
 * recursing into list elements and, through fieldsOf, into struct members. Out keeps keys in
 * insertion order, so the text follows the order of the code. Setting a field goes the other way
 * through FieldReader, which leaves references and handlers pending until a PathResolver finds
 * their targets.
 */
#include "engine/content/Dump.h"

#include "engine/content/Asset.h"
#include "engine/content/FieldReader.h"
#include "engine/content/Json.h"
#include "engine/content/PathResolver.h"
#include "engine/core/Errors.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace jobsite {
namespace {

using Out = nlohmann::ordered_json;

// 6 significant digits, then the shortest number that prints that way: 0.1f dumps as 0.1.
Out number(float v) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v)) {
        return nullptr;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(v));
    // As a double, 0.1f is 0.10000000149; "%.6g" prints "0.1", and parsing that back gives the
    // double that JSON writes as 0.1.
    double d = std::strtod(text, nullptr);
    // The limit keeps the cast well inside the range of int64_t, where a larger value could
    // overflow. Above it, a whole number stays a double.
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        return static_cast<int64_t>(d); // "2", not "2.0"; and no "-0"
    }
    return d;
}

// Euler angles in [0, 360), where rounding may print 360 for a hair under it.
Out angles(Vec3 e) {
    Out out = Out::array();
    for (int i = 0; i < 3; ++i) {
        Out a = number(e[i]);
        // 359.9999 has seven digits, so number rounds it to 360, which is the same angle as 0. The
        // is_number test skips the null of a non-finite angle.
        if (a.is_number() && a.get<double>() >= 360.0) {
            a = 0;
        }
        out.push_back(a);
    }
    return out;
}

template <int N> Out vector(const glm::vec<N, float>& v) {
    Out out = Out::array();
    for (int i = 0; i < N; ++i) {
        out.push_back(number(v[i]));
    }
    return out;
}

// Declared ahead because fieldsOf and fieldValue call each other for nested structs.
Out fieldValue(const FieldInfo& f);

Out fieldsOf(const std::vector<NamedField>& fields) {
    Out out = Out::object();
    for (const NamedField& nf : fields) {
        out[nf.name] = fieldValue(nf.info);
    }
    return out;
}

// A reference is written as the path of its target, or null when it has none. A Transform is
// tested before Component, so it is written as the path of its object.
Out refValue(const RefBase& ref) {
    Object* o = ref.object();
    if (!o) {
        return nullptr;
    }
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
        return so->path();
    }
    if (auto* t = dynamic_cast<Transform*>(o)) {
        return t->object().path();
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
        return c->path();
    }
    return nullptr;
}

// The kind is the only record of the type behind f.ptr, so each case must cast to exactly the type
// that its kind stands for.
Out fieldValue(const FieldInfo& f) {
    switch (f.kind) {
    case FieldKind::Bool:
        return *static_cast<const bool*>(f.ptr);
    case FieldKind::Int:
        return *static_cast<const int*>(f.ptr);
    case FieldKind::Float:
        return number(*static_cast<const float*>(f.ptr));
    case FieldKind::String:
        return *static_cast<const std::string*>(f.ptr);
    case FieldKind::Vec2:
        return vector<2>(*static_cast<const Vec2*>(f.ptr));
    case FieldKind::Vec3:
        return vector<3>(*static_cast<const Vec3*>(f.ptr));
    case FieldKind::Vec4:
        return vector<4>(*static_cast<const Vec4*>(f.ptr));
    case FieldKind::Color: {
        const Color& c = *static_cast<const Color*>(f.ptr);
        return Out::array({number(c.r), number(c.g), number(c.b), number(c.a)});
    }
    case FieldKind::Quat:
        return angles(math::toEuler(*static_cast<const Quat*>(f.ptr)));
    case FieldKind::Enum: {
        int v = f.enumAccess().get(f.ptr);
        // Written by name when the table has one for the value; a value with no name, or an enum
        // with no table, falls through to the plain integer.
        if (const EnumNames* names = f.enumAccess().names) {
            for (auto& [name, value] : *names) {
                if (value == v) {
                    return std::string(name);
                }
            }
        }
        return v;
    }
    case FieldKind::Ref:
        return refValue(*static_cast<const RefBase*>(f.ptr));
    case FieldKind::Asset: {
        std::shared_ptr<Asset> a = f.assetAccess().get(f.ptr);
        if (!a) {
            return nullptr;
        }
        // An empty path marks an asset written inline. It has no file to name, so only its type is
        // shown.
        if (a->path().empty()) {
            return Out{{"inline", std::string(f.assetAccess().typeName)}};
        }
        return a->path();
    }
    case FieldKind::List: {
        Out out = Out::array();
        const ListAccess& list = f.listAccess();
        // Each element is described as a field of its own, so lists of structs or of lists work by
        // recursion.
        for (size_t i = 0, n = list.size(f.ptr); i < n; ++i) {
            out.push_back(fieldValue(list.element(f.ptr, i)));
        }
        return out;
    }
    case FieldKind::Struct:
        return fieldsOf(describedFields(f));
    case FieldKind::Handler: {
        const auto& h = *static_cast<const HandlerBinding*>(f.ptr);
        // A handler without an argument is just its target string; with one it becomes an object,
        // so the two forms can be told apart.
        if (h.hasArgument) {
            return Out{{"call", h.target}, {"arg", h.argument}};
        }
        return h.target;
    }
    }
    return nullptr;
}

Out componentValue(const Component& c) {
    // describe() is a visitor over the fields; the dump only reads them.
    auto& mut = const_cast<Component&>(c);
    Out out = Out::object();
    // The enabled flag is read through its getter and put ahead of the described fields;
    // setFieldFromText handles the same name separately too.
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) {
        out["enabled"] = b->enabled();
    }
    for (const NamedField& nf : describedFields(mut)) {
        out[nf.name] = fieldValue(nf.info);
    }
    return out;
}

} // namespace

std::string dumpValue(const FieldInfo& field) {
    return fieldValue(field).dump();
}

std::string dumpComponent(const Component& component) {
    return componentValue(component).dump();
}

std::string dumpObject(const SceneObject& o) {
    const Transform& t = o.transform();
    Out out = Out::object();
    out["path"] = o.path();
    out["active"] = o.activeSelf();
    out["activeInHierarchy"] = o.activeInHierarchy();
    out["tag"] = o.tag();
    out["position"] = vector<3>(t.position());
    out["rotation"] = angles(t.eulerAngles());
    out["localPosition"] = vector<3>(t.localPosition());
    out["localRotation"] = angles(t.localEulerAngles());
    out["localScale"] = vector<3>(t.localScale());
    Out components = Out::object();
    std::map<std::string, int> seen;
    for (auto& c : o.components()) {
        // Built-in components are left out here; the pose is already written above from the
        // transform.
        if (c->type().builtIn) {
            continue;
        }
        // The count before the increment numbers repeats: the first Door is keyed "Door", the
        // second "Door[1]", the third "Door[2]". Without this, a later component would replace an
        // earlier one of the same type.
        int n = seen[c->typeName()]++;
        std::string key = n == 0 ? c->typeName() : c->typeName() + "[" + std::to_string(n) + "]";
        components[key] = componentValue(*c);
    }
    out["components"] = std::move(components);
    return out.dump();
}

// Parses the text, finds the field by name, lets FieldReader store the value, then resolves what
// it left pending. Every ContentError on the way ends up in error with a false result; error is
// left untouched on success.
bool setFieldFromText(Component& component, std::string_view field, std::string_view jsonText,
                      std::string& error) {
    std::string where = component.typeName() + "." + std::string(field);
    try {
        Json value = parseContentJson(std::string(jsonText), where);
        if (auto* b = dynamic_cast<Behaviour*>(&component); b && field == "enabled") {
            // Read into a local first, so that the change goes through setEnabled and not straight
            // into the component.
            bool on = true;
            FieldReader(false).read(detail::makeField(on), JsonValue{value}, where);
            b->setEnabled(on);
            return true;
        }
        if (component.type().builtIn) {
            // Its described members bypass the world-pose cache; poses go through the setters.
            throw ContentError(where + ": a transform is moved through its pose, not its fields");
        }
        // This list must outlive found, which points into it.
        std::vector<NamedField> fields = describedFields(component);
        const NamedField* found = nullptr;
        for (const NamedField& nf : fields) {
            if (nf.name == field) {
                found = &nf;
                break;
            }
        }
        if (!found) {
            throw ContentError(where + ": unknown field");
        }
        FieldReader reader;
        // Paths to other objects cannot be looked up by the reader alone; it collects them in refs
        // and handlers for the loops below.
        reader.read(found->info, JsonValue{value}, where);
        std::vector<Scene*> scenes;
        // The component's own scene goes first and is skipped in the loop below, so it is not
        // listed twice. A component whose object has no scene can still refer to objects in the
        // loaded ones.
        if (Scene* own = component.object().scene()) {
            scenes.push_back(own);
        }
        for (Scene* s : SceneManager::loaded()) {
            if (s != component.object().scene()) {
                scenes.push_back(s);
            }
        }
        PathResolver resolver(scenes, nullptr);
        std::string problem;
        for (PendingRef& r : reader.refs) {
            Object* target = resolver.ref(r.path, *r.access, problem);
            if (!target) {
                throw ContentError(r.where + ": " + problem);
            }
            // The target is set only after the resolver has found it, so a path that fails leaves
            // this reference without a new target.
            r.ref->set(target);
        }
        for (PendingHandler& h : reader.handlers) {
            if (!resolver.handler(*h.binding, h.given, problem)) {
                throw ContentError(h.where + ": " + problem);
            }
        }
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

} // namespace jobsite

/*
 * Turns parsed JSON into field values in memory, choosing the conversion by the field's kind and
 * calling itself for list elements and struct members. The where string grows on the way down, as
 * in "Type.field[2]", so that an error names the exact spot. The first mismatch throws
 * ContentError, with no rollback of what was already written. References and handlers are only
 * recorded, with raw pointers to their fields, so the target object must stay put until those
 * lists are resolved. readStruct starts the same walk at an object's top level, with both refused.
 */
#include "engine/content/FieldReader.h"

#include "engine/content/Assets.h"
#include "engine/content/Json.h"
#include "engine/core/Errors.h"
#include "engine/scene/FieldList.h"

#include <cmath>
#include <limits>

namespace jobsite {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw ContentError(where + ": " + message);
}

[[noreturn]] void wrongType(const std::string& where, const char* wanted, const Json& v) {
    fail(where, std::string("expected ") + wanted + ", got " + describeJsonType(v));
}

// The range test must come before the cast, because converting a double beyond float's range is
// undefined behaviour: 1e39 is refused here, while 0.1 passes and is rounded to a float.
float number(const Json& v, const std::string& where) {
    if (!v.is_number()) {
        wrongType(where, "a number", v);
    }
    double d = v.get<double>();
    if (std::abs(d) > double(std::numeric_limits<float>::max())) {
        fail(where, "number " + v.dump() + " is out of range");
    }
    return static_cast<float>(d);
}

// The integer's value when it fits an int; otherwise a ContentError naming where.
int intValue(const Json& v, const std::string& where) {
    // Callers have already checked that v is an integer. The library stores parsed non-negative
    // integers as unsigned, so 3000000000 is compared as uint64_t with 2147483647 and refused,
    // while -5 takes the signed branch. Reading a huge unsigned value as int64_t could wrap to a
    // number that seems to fit.
    bool fits = v.is_number_unsigned()
                    ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                    : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                          v.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        fail(where, "integer " + v.dump() + " is out of range");
    }
    return v.get<int>();
}

template <int N> glm::vec<N, float> vector(const Json& v, const std::string& where) {
    // Indexed by N, so the first two entries are placeholders: N = 3 picks "an array of 3
    // numbers".
    static const char* const kWanted[] = {"", "", "an array of 2 numbers", "an array of 3 numbers",
                                          "an array of 4 numbers"};
    if (!v.is_array() || v.size() != N) {
        wrongType(where, kWanted[N], v);
    }
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        out[i] = number(v[static_cast<size_t>(i)], where);
    }
    return out;
}

// Gives -1 for a character that is not a hex digit; callers must test for it before using the
// result.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

Color color(const Json& v, const std::string& where) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step reads one pair of digits after the '#': i = 2 takes s[3] and s[4] into
            // c[1], so the 80 in "#ff8000" becomes 128 / 255, about 0.5. With 7 characters the
            // loop ends after i = 4 and alpha keeps its initial 1; with 9 a fourth pair sets it. A
            // bad digit only clears ok, and the computed colour is then dropped.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]);
                int lo = hexDigit(s[i + 2]);
                ok = ok && hi >= 0 && lo >= 0;
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                return Color{c[0], c[1], c[2], c[3]};
            }
        }
        fail(where, "colour '" + s + "' is not #rrggbb or #rrggbbaa");
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        wrongType(where, "a colour [r,g,b], [r,g,b,a] or \"#rrggbb\"", v);
    }
    // Array components are not limited to 0..1, so a value such as 2.5 is kept as written.
    Color c{number(v[0], where), number(v[1], where), number(v[2], where), 1.0f};
    if (v.size() == 4) {
        c.a = number(v[3], where);
    }
    return c;
}

int enumValue(const FieldInfo& f, const Json& v, const std::string& where) {
    const EnumNames* names = f.enumAccess().names;
    // A number is taken without a check against the names, so any value that fits an int is
    // written.
    if (v.is_number_integer()) {
        return intValue(v, where);
    }
    if (!v.is_string()) {
        wrongType(where, names ? "an enumerator name or number" : "a number", v);
    }
    const std::string& s = v.get_ref<const std::string&>();
    std::string known;
    // Names must match exactly, including case. Those passed over are gathered for the error, as
    // in "(one of Off, On)"; an enum without names refuses every string.
    if (names) {
        for (auto& [name, value] : *names) {
            if (name == s) {
                return value;
            }
            known += known.empty() ? "" : ", ";
            known += name;
        }
    }
    fail(where, "no enumerator '" + s + "'" + (known.empty() ? "" : " (one of " + known + ")"));
}

void readHandler(HandlerBinding& b, const Json& v, const std::string& where,
                 std::vector<PendingHandler>& out) {
    // Clears the old binding first, so null leaves the handler empty and no earlier argument
    // survives.
    b = HandlerBinding{};
    HandlerArg given = HandlerArg::None;
    if (v.is_null()) {
        return;
    }
    // A plain string and the "call" value of an object share the checks further down through this
    // pointer.
    const Json* target = &v;
    if (v.is_object()) {
        for (auto& [key, value] : v.items()) {
            if (key != "call" && key != "arg") {
                fail(where, "unknown key '" + key + "' in a handler (use \"call\" and \"arg\")");
            }
        }
        auto call = v.find("call");
        if (call == v.end()) {
            fail(where, "a handler object needs \"call\"");
        }
        target = &*call;
        if (auto arg = v.find("arg"); arg != v.end()) {
            if (arg->is_boolean()) {
                given = HandlerArg::Bool;
                // A bool is stored as 1 or 0, and given remembers which JSON type it was, so
                // PathResolver can still tell true from 1.
                b.argument = arg->get<bool>() ? 1 : 0;
            } else if (arg->is_number_integer()) {
                given = HandlerArg::Int;
                b.argument = intValue(*arg, where + ".arg");
            } else {
                wrongType(where + ".arg", "an integer or a bool", *arg);
            }
            b.hasArgument = true;
        }
    }
    if (!target->is_string()) {
        wrongType(where, "a handler \"PATH#Type.handler\"", *target);
    }
    b.target = target->get<std::string>();
    // An empty target counts as no handler, so nothing is queued for resolving.
    if (b.target.empty()) {
        return;
    }
    std::string_view path, type, name;
    // Only the form is checked here; the three parts are split again when PathResolver looks them
    // up.
    if (!splitHandlerTarget(b.target, path, type, name)) {
        fail(where, "handler '" + b.target + "' is not of the form PATH#Type.handler");
    }
    out.push_back({&b, given, where});
}

} // namespace

// Writes through f.ptr with unchecked casts, so f.kind must match the real type of the field it
// points to.
void FieldReader::read(const FieldInfo& f, const JsonValue& value, const std::string& where) {
    const Json& v = value.json;
    switch (f.kind) {
    case FieldKind::Bool:
        if (!v.is_boolean()) {
            wrongType(where, "true or false", v);
        }
        *static_cast<bool*>(f.ptr) = v.get<bool>();
        break;
    case FieldKind::Int: {
        // A whole number written as 3.0 is refused too, since the library parses it as a float.
        if (!v.is_number_integer()) {
            wrongType(where, "an integer", v);
        }
        *static_cast<int*>(f.ptr) = intValue(v, where);
        break;
    }
    case FieldKind::Float:
        *static_cast<float*>(f.ptr) = number(v, where);
        break;
    case FieldKind::String:
        if (!v.is_string()) {
            wrongType(where, "a string", v);
        }
        *static_cast<std::string*>(f.ptr) = v.get<std::string>();
        break;
    case FieldKind::Vec2:
        *static_cast<Vec2*>(f.ptr) = vector<2>(v, where);
        break;
    case FieldKind::Vec3:
        *static_cast<Vec3*>(f.ptr) = vector<3>(v, where);
        break;
    case FieldKind::Vec4:
        *static_cast<Vec4*>(f.ptr) = vector<4>(v, where);
        break;
    case FieldKind::Color:
        *static_cast<Color*>(f.ptr) = color(v, where);
        break;
    case FieldKind::Quat:
        // Tested here as well as in vector<3>, so that the message asks for Euler degrees and not
        // just for 3 numbers.
        if (!v.is_array() || v.size() != 3) {
            wrongType(where, "Euler degrees [x,y,z]", v);
        }
        *static_cast<Quat*>(f.ptr) = math::fromEuler(vector<3>(v, where));
        break;
    case FieldKind::Enum:
        f.enumAccess().set(f.ptr, enumValue(f, v, where));
        break;
    case FieldKind::Ref: {
        auto* ref = static_cast<RefBase*>(f.ptr);
        // Emptied before any check, so null means no reference and a failed read does not leave
        // the old one behind.
        ref->reset();
        if (v.is_null()) {
            break;
        }
        if (!v.is_string()) {
            wrongType(where, "an object path or null", v);
        }
        // Null has already been accepted above, even where references are refused; the Handler
        // case refuses null as well.
        if (!allowRefs_) {
            fail(where, "references cannot be used here");
        }
        refs.push_back({ref, &f.refAccess(), v.get<std::string>(), where});
        break;
    }
    case FieldKind::Asset: {
        const AssetAccess& access = f.assetAccess();
        // Stays empty for null, which then goes through access.set just as a loaded asset does.
        std::shared_ptr<Asset> asset;
        try {
            if (v.is_string()) {
                asset = Assets::load(access.typeName, v.get<std::string>());
            } else if (v.is_object()) {
                asset = Assets::loadInline(access.typeName, value);
            } else if (!v.is_null()) {
                wrongType(where, "an asset path or null", v);
            }
        } catch (const ContentError& e) {
            std::string what = e.what();
            // Our own messages already start with where; the loaders' do not.
            if (what.rfind(where + ":", 0) == 0) {
                throw;
            }
            // Puts the field in front of a loader's message: "color: unknown field" for a field at
            // "Body.material" becomes "Body.material: color: unknown field".
            fail(where, what);
        }
        if (!access.set(f.ptr, asset)) {
            fail(where, asset->path() + " is not a " + std::string(access.typeName));
        }
        break;
    }
    case FieldKind::List: {
        if (!v.is_array()) {
            wrongType(where, "an array", v);
        }
        const ListAccess& list = f.listAccess();
        // The list gets its final size before any element is read. Elements may queue raw pointers
        // to themselves in refs and handlers, and growing the list one by one could move them and
        // leave those pointers dangling.
        list.resize(f.ptr, v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            read(list.element(f.ptr, i), JsonValue{v[i]}, where + "[" + std::to_string(i) + "]");
        }
        break;
    }
    case FieldKind::Struct: {
        if (!v.is_object()) {
            wrongType(where, "an object", v);
        }
        std::vector<NamedField> fields = describedFields(f);
        // The walk goes over the JSON keys and not the fields, so a member the text leaves out is
        // not touched, and a misspelt key is an error instead of being ignored.
        for (auto& [key, sub] : v.items()) {
            const NamedField* found = nullptr;
            for (const NamedField& nf : fields) {
                if (nf.name == key) {
                    found = &nf;
                    break;
                }
            }
            if (!found) {
                fail(where + "." + key, "unknown field");
            }
            read(found->info, JsonValue{sub}, where + "." + key);
        }
        break;
    }
    case FieldKind::Handler:
        if (!allowRefs_) {
            fail(where, "handlers cannot be used here");
        }
        readHandler(*static_cast<HandlerBinding*>(f.ptr), v, where, handlers);
        break;
    }
}

void readStruct(const FieldInfo& structField, const JsonValue& value) {
    // With references refused, the reader's pending lists stay empty and can be dropped with it on
    // return.
    FieldReader reader(false);
    std::vector<NamedField> fields = describedFields(structField);
    const Json& v = value.json;
    // The top level has no where of its own, so this message carries no prefix and the members
    // below start at their bare key; a caller that knows the place adds it.
    if (!v.is_object()) {
        throw ContentError("expected an object, got " + describeJsonType(v));
    }
    for (auto& [key, sub] : v.items()) {
        const NamedField* found = nullptr;
        for (const NamedField& nf : fields) {
            if (nf.name == key) {
                found = &nf;
                break;
            }
        }
        if (!found) {
            throw ContentError(key + ": unknown field");
        }
        reader.read(found->info, JsonValue{sub}, key);
    }
}

} // namespace jobsite

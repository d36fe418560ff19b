#include "engine/content/SceneBuilder.h"

#include "engine/content/Assets.h"
#include "engine/content/FieldReader.h"
#include "engine/content/Json.h"
#include "engine/content/PathResolver.h"
#include "engine/content/Prefab.h"
#include "engine/core/BackgroundRelease.h"
#include "engine/core/Errors.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>

namespace jobsite {
namespace {

struct Node;

// Where a value was written: the file for messages, and the prefab root that relative paths
// start from (null in scene files).
struct Origin {
    std::string file;
    Node* base = nullptr;
};

// A component still in JSON form. data is a copy of the file's entry, so an override can write
// into it without touching the prefab it was expanded from.
struct ComponentEntry {
    std::string type;
    Json data;
    Origin origin;
    std::map<std::string, Origin> fieldOrigins; // fields set by an override
};

// One object of the expanded tree: includes spliced, prefabs copied, overrides applied.
struct Node {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0, 0, 0};
    Quat rotation = math::identity();
    Vec3 scale{1, 1, 1};
    std::vector<ComponentEntry> components;
    std::vector<std::unique_ptr<Node>> children;
    // Null until build() reaches this node; resolve() then reads it as the starting point of
    // relative paths.
    SceneObject* object = nullptr;
};

// A reference read while objects are still being created, queued because its target may be built
// later. owner only supplies the object path for an error message.
struct DeferredRef {
    SceneObject* owner;
    Origin origin;
    PendingRef ref;
};

struct DeferredHandler {
    SceneObject* owner;
    Origin origin;
    PendingHandler handler;
};

// The directory goes first, so a dot in a folder name does not count: "v1.2/Door" gives "Door",
// and "a/Door.json" does too. A leading dot is kept, so "a/.door" gives ".door" and not an empty
// name.
std::string fileStem(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Content is data anyone can edit: a tree nested deeper than this, or one file's expansion
// making more than this many objects, includes and prefab copies (a prefab that includes the
// next twice, thirty deep, would make a billion), is an error, not a crash or a runaway.
constexpr int kMaxNesting = 100;
constexpr std::size_t kMaxExpansionSteps = 50000; // the shipped play scene takes 18,000

} // namespace

struct SceneBuilder::Impl {
    Scene& scene;
    std::vector<std::string>& errors;
    bool searchOthers = false;
    std::vector<SceneObject*> roots;
    std::vector<std::string> fileStack; // files being expanded, to catch cycles
    std::vector<std::unique_ptr<Node>> trees;
    std::vector<DeferredRef> refs;
    std::vector<DeferredHandler> handlers;
    std::map<std::string, std::shared_ptr<Json>> includes;
    int nesting = 0;
    std::size_t steps = 0; // objects, includes and prefab copies of the file being added

    // One more object, include or prefab copy; false (and one error) past the limit.
    bool step(const std::string& file, const std::string& path) {
        if (steps == kMaxExpansionSteps) {
            error(file, path,
                  "more than " + std::to_string(kMaxExpansionSteps) +
                      " objects, includes and prefab copies from one file; the rest is left out");
        }
        return ++steps <= kMaxExpansionSteps;
    }

    // Starts the expansion of one more level; false (and one error) past either limit.
    bool enter(const std::string& file, const std::string& path) {
        return step(file, path) && nest(file, path);
    }
    bool nest(const std::string& file, const std::string& path) {
        if (nesting >= kMaxNesting) {
            error(file, path,
                  "nested deeper than " + std::to_string(kMaxNesting) +
                      " levels (children, includes, prefabs); the deeper ones are left out");
            return false;
        }
        ++nesting;
        return true;
    }
    void leave() { --nesting; }

    // A fresh count for each file added.
    void beginFile(const std::string& path) {
        fileStack = {path};
        nesting = 0;
        steps = 0;
    }

    // Empty parts are filled in so that the message keeps its shape: file "a.json" with an empty
    // path gives "a.json: /: message".
    void error(const std::string& file, const std::string& path, const std::string& message) {
        errors.push_back((file.empty() ? std::string("(prefab)") : file) + ": " +
                         (path.empty() ? std::string("/") : path) + ": " + message);
    }

    // True only while the file is open further up the recursion, so using one file twice side by
    // side is allowed.
    bool expanding(const std::string& path) const {
        return std::find(fileStack.begin(), fileStack.end(), path) != fileStack.end();
    }

    // Object-level values go through the field reader so they share its checks and messages.
    template <class T>
    void readProperty(T& target, const Json& v, const char* key, const std::string& file,
                      const std::string& path) {
        try {
            FieldReader reader(false);
            reader.read(detail::makeField(target), JsonValue{v}, key);
        } catch (const ContentError& e) {
            // The error ends here, so the caller goes on to the object's other keys.
            error(file, path, e.what());
        }
    }

    void readRotation(Quat& target, const Json& v, const std::string& file,
                      const std::string& path) {
        readProperty(target, v, "rotation", file, path);
    }

    // The keys an object and a prefab instance share; false for any other key.
    bool readObjectKey(Node& node, const std::string& key, const Json& value,
                       const std::string& file, const std::string& path) {
        if (key == "tag") {
            readProperty(node.tag, value, "tag", file, path);
        } else if (key == "active") {
            readProperty(node.active, value, "active", file, path);
        } else if (key == "position") {
            readProperty(node.position, value, "position", file, path);
        } else if (key == "rotation") {
            readRotation(node.rotation, value, file, path);
        } else if (key == "scale") {
            readProperty(node.scale, value, "scale", file, path);
        } else {
            return false;
        }
        return true;
    }

    // Appends to out in file order. Includes are handled apart because one can add several nodes
    // or none, while expandEntry gives at most one. A bad entry is skipped alone, and its message
    // shows the parent's path.
    void expandList(const Json& list, const std::string& file, Node* base,
                    const std::string& parentPath, std::vector<std::unique_ptr<Node>>& out) {
        if (!list.is_array()) {
            error(file, parentPath, "expected an array of objects, got " + describeJsonType(list));
            return;
        }
        for (const Json& entry : list) {
            if (!entry.is_object()) {
                error(file, parentPath, "expected an object entry, got " + describeJsonType(entry));
            } else if (entry.contains("include")) {
                expandInclude(entry, file, base, parentPath, out);
            } else if (auto node = expandEntry(entry, file, base, parentPath, false, nullptr)) {
                out.push_back(std::move(node));
            }
        }
    }

    void expandInclude(const Json& entry, const std::string& file, Node* base,
                       const std::string& parentPath, std::vector<std::unique_ptr<Node>>& out) {
        if (entry.size() != 1) {
            error(file, parentPath, "an include entry holds nothing but \"include\"");
        }
        const Json& target = entry["include"];
        if (!target.is_string()) {
            error(file, parentPath, "include: expected a path, got " + describeJsonType(target));
            return;
        }
        std::string path;
        const Json* doc = nullptr;
        try {
            path = Assets::normalise(target.get<std::string>());
            if (expanding(path)) {
                error(file, parentPath, "include: " + path + " includes itself");
                return;
            }
            if (!step(file, parentPath)) {
                return;
            }
            // A file included many times is read once.
            auto& cached = includes[path];
            if (!cached) {
                cached = std::make_shared<Json>(parseContentJson(Assets::readFile(path), path));
            }
            doc = cached.get();
        } catch (const ContentError& e) {
            error(file, parentPath, std::string("include: ") + e.what());
            return;
        }
        const Json* objects = topLevelObjects(*doc, path);
        if (!objects || !nest(file, parentPath)) {
            return;
        }
        fileStack.push_back(path);
        expandList(*objects, path, base, parentPath, out);
        fileStack.pop_back();
        leave();
    }

    // The "objects" array of a scene-like file, or null after recording why not.
    const Json* topLevelObjects(const Json& doc, const std::string& path) {
        if (!doc.is_object() || !doc.contains("objects")) {
            error(path, "", "expected {\"objects\": [...]}");
            return nullptr;
        }
        for (auto& [key, value] : doc.items()) {
            if (key != "objects") {
                error(path, "", "unknown key '" + key + "'");
            }
        }
        // Points into doc, so the caller must keep doc alive while using it. Whether the value is
        // an array is left to expandList, and unknown keys do not stop the file.
        return &doc["objects"];
    }

    // Gives one node, or null after recording an error. A prefab file whose root is itself a
    // prefab instance nests through here; nameOverride is handed down so that the outermost given
    // name wins. base and prefabRoot matter only for a plain object, since expandPrefab sets up a
    // new base.
    std::unique_ptr<Node> expandEntry(const Json& entry, const std::string& file, Node* base,
                                      const std::string& parentPath, bool prefabRoot,
                                      const std::string* nameOverride) {
        if (entry.contains("prefab")) {
            return expandPrefab(entry, file, parentPath, nameOverride);
        }
        // expandList takes out includes before calling here, so this is reached only for a
        // prefab's root, which has to be a single node.
        if (entry.contains("include")) {
            error(file, parentPath, "a prefab's root cannot be an include");
            return nullptr;
        }
        return expandObject(entry, file, base, parentPath, prefabRoot, nameOverride);
    }

    std::unique_ptr<Node> expandObject(const Json& entry, const std::string& file, Node* base,
                                       const std::string& parentPath, bool prefabRoot,
                                       const std::string* nameOverride) {
        if (!step(file, parentPath)) {
            return nullptr;
        }
        auto node = std::make_unique<Node>();
        if (prefabRoot) {
            base = node.get();
        }
        auto nameIt = entry.find("name");
        bool nameOk = nameIt != entry.end() && nameIt->is_string();
        if (nameOverride) {
            node->name = *nameOverride;
        } else if (nameOk) {
            node->name = nameIt->get<std::string>();
        } else if (prefabRoot) {
            node->name = fileStem(file);
        } else {
            node->name = "GameObject";
        }
        std::string path = parentPath + "/" + node->name;
        if (!nameOk && nameIt != entry.end()) {
            error(file, path, "name: expected a string, got " + describeJsonType(*nameIt));
        } else if (!nameOk && !nameOverride && !prefabRoot) {
            error(file, path, "an object needs a \"name\"");
        }
        if (node->name.find_first_of("/#") != std::string::npos) {
            error(file, path, "name '" + node->name + "' may not hold '/' or '#'");
        }
        const Json* children = nullptr;
        for (auto& [key, value] : entry.items()) {
            if (key == "name" || readObjectKey(*node, key, value, file, path)) {
                continue;
            } else if (key == "components") {
                expandComponents(*node, value, Origin{file, base}, path);
            } else if (key == "children") {
                children = &value;
            } else {
                error(file, path, "unknown key '" + key + "'");
            }
        }
        if (children && enter(file, path)) {
            expandList(*children, file, base, path, node->children);
            leave();
        }
        return node;
    }

    void expandComponents(Node& node, const Json& list, const Origin& origin,
                          const std::string& path) {
        if (!list.is_array()) {
            error(origin.file, path,
                  "components: expected an array, got " + describeJsonType(list));
            return;
        }
        for (const Json& c : list) {
            // find runs only on an object. For anything else the test below stops at is_object.
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string()) {
                error(origin.file, path, "a component is an object with a \"type\" string");
                continue;
            }
            // Repeats of one type stay in file order, which "Type[1]" relies on. With no
            // fieldOrigins yet, each field falls back to the component's origin.
            node.components.push_back(ComponentEntry{type->get<std::string>(), c, origin, {}});
        }
    }

    std::unique_ptr<Node> expandPrefab(const Json& entry, const std::string& file,
                                       const std::string& parentPath,
                                       const std::string* nameOverride) {
        std::optional<std::string> name;
        if (nameOverride) {
            name = *nameOverride;
        } else if (auto it = entry.find("name"); it != entry.end() && it->is_string()) {
            name = it->get<std::string>();
        }
        std::string shownPath = parentPath + "/" + (name ? *name : std::string("(prefab)"));
        const Json& target = entry["prefab"];
        if (!target.is_string()) {
            error(file, shownPath, "prefab: expected a path, got " + describeJsonType(target));
            return nullptr;
        }
        std::shared_ptr<Prefab> prefab;
        try {
            prefab = Assets::load<Prefab>(target.get<std::string>());
        } catch (const ContentError& e) {
            error(file, shownPath, std::string("prefab: ") + e.what());
            return nullptr;
        }
        if (expanding(prefab->path())) {
            error(file, shownPath, "prefab: " + prefab->path() + " contains itself");
            return nullptr;
        }
        if (!enter(file, shownPath)) {
            return nullptr;
        }
        fileStack.push_back(prefab->path());
        auto node = expandEntry(prefab->root().json, prefab->path(), nullptr, parentPath, true,
                                name ? &*name : nullptr);
        fileStack.pop_back();
        leave();
        if (!node) {
            return nullptr;
        }
        std::string path = parentPath + "/" + node->name;
        for (auto& [key, value] : entry.items()) {
            if (key == "prefab" || key == "name" || readObjectKey(*node, key, value, file, path)) {
                continue;
            } else if (key == "override") {
                applyOverride(*node, value, file, path);
            } else if (key == "components") {
                // Added after the prefab's own root components; refs read like an override's.
                expandComponents(*node, value, Origin{file, node.get()}, path);
            } else {
                error(file, path, "unknown key '" + key + "' in a prefab instance");
            }
        }
        return node;
    }

    // Walks one name per turn: "Arm/Hook" looks for "Arm" under root, then "Hook" under that. An
    // empty path returns root itself. Among siblings of one name the first is taken, and a missing
    // name ends the walk with null.
    static Node* childAt(Node& root, const std::string& childPath) {
        Node* at = &root;
        std::string_view rest = childPath;
        while (at && !rest.empty()) {
            auto slash = rest.find('/');
            std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            Node* next = nullptr;
            for (auto& c : at->children) {
                if (c->name == part) {
                    next = c.get();
                    break;
                }
            }
            at = next;
        }
        return at;
    }

    static ComponentEntry* componentAt(Node& node, const std::string& key) {
        // "Type" is the first of that type, "Type[1]" the second.
        std::string type = key;
        size_t index = 0;
        if (auto open = key.find('['); open != std::string::npos && key.back() == ']') {
            type = key.substr(0, open);
            // For "Box[1]" open is 3 and the size 6, so one character, "1", is taken. Empty or
            // non-digit brackets give null, which the caller reports as a missing component.
            std::string digits = key.substr(open + 1, key.size() - open - 2);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
                return nullptr;
            }
            index = std::stoul(digits);
        }
        for (ComponentEntry& component : node.components) {
            // index drops only on a match of type. With index 1 the first match lowers it to 0 and
            // the second is returned.
            if (component.type == type && index-- == 0) {
                return &component;
            }
        }
        return nullptr;
    }

    // Changes the expanded tree in place. Each bad object path, component key or field is reported
    // and skipped, and the rest still apply.
    void applyOverride(Node& root, const Json& overrides, const std::string& file,
                       const std::string& path) {
        if (!overrides.is_object()) {
            error(file, path, "override: expected an object, got " + describeJsonType(overrides));
            return;
        }
        for (auto& [childPath, components] : overrides.items()) {
            Node* target = childAt(root, childPath);
            std::string targetPath = childPath.empty() ? path : path + "/" + childPath;
            if (!target) {
                error(file, path, "override: no object '" + childPath + "' in the prefab");
                continue;
            }
            if (!components.is_object()) {
                error(file, targetPath,
                      "override: expected {\"Type\": {fields}}, got " +
                          describeJsonType(components));
                continue;
            }
            for (auto& [typeKey, fields] : components.items()) {
                ComponentEntry* component = componentAt(*target, typeKey);
                if (!component) {
                    error(file, targetPath, "override: no component '" + typeKey + "' to override");
                    continue;
                }
                if (!fields.is_object()) {
                    error(file, targetPath,
                          "override: " + typeKey + ": expected an object of fields, got " +
                              describeJsonType(fields));
                    continue;
                }
                for (auto& [field, value] : fields.items()) {
                    // buildComponent chooses the class from ComponentEntry::type and skips this
                    // key in data, so a new value would have no effect.
                    if (field == "type") {
                        error(file, targetPath, "override: " + typeKey + ".type cannot change");
                        continue;
                    }
                    // Replaces the whole value, or adds the field if the prefab left it out;
                    // nothing is merged. The new origin makes messages name the overriding file.
                    component->data[field] = value;
                    component->fieldOrigins[field] = Origin{file, &root};
                }
            }
        }
    }

    // Creates the object before its children, because each child needs its parent's transform.
    // Recording n.object here is what lets resolve() turn an Origin's base into a scene object.
    SceneObject& build(Node& n, Transform* parent) {
        SceneObject& o = scene.createUnborn(n.name, parent);
        n.object = &o;
        o.setTag(n.tag);
        o.setActive(n.active);
        o.transform().setLocalPosition(n.position);
        o.transform().setLocalRotation(n.rotation);
        o.transform().setLocalScale(n.scale);
        for (ComponentEntry& component : n.components) {
            buildComponent(o, component);
        }
        for (auto& child : n.children) {
            build(*child, &o.transform());
        }
        return o;
    }

    void buildComponent(SceneObject& o, const ComponentEntry& component) {
        const ComponentType* type = TypeRegistry::find(component.type);
        // "Transform" is let through even when it is not registered, so that it gets the more
        // helpful message below.
        if (!type && component.type != "Transform") {
            error(component.origin.file, o.path(),
                  "unknown component type '" + component.type + "'");
            return;
        }
        if (!type || type->builtIn) {
            error(component.origin.file, o.path(),
                  component.type + " is not a content component; use position, rotation and scale");
            return;
        }
        Component* c = o.addComponent(*type);
        std::vector<NamedField> fields = describedFields(*c);
        for (auto& [key, value] : component.data.items()) {
            if (key == "type") {
                continue;
            }
            auto originIt = component.fieldOrigins.find(key);
            // An overridden field answers to the file that set it; the others answer to the file
            // that declared the component.
            const Origin& origin =
                originIt == component.fieldOrigins.end() ? component.origin : originIt->second;
            std::string where = component.type + "." + key;
            // One try per field, so a bad value loses that field only.
            try {
                auto* behaviour = dynamic_cast<Behaviour*>(c);
                // On a component that is not a Behaviour, "enabled" goes through the field lookup
                // like any other key.
                if (key == "enabled" && behaviour) {
                    bool on = true;
                    FieldReader(false).read(detail::makeField(on), JsonValue{value}, where);
                    behaviour->setEnabled(on);
                    continue;
                }
                const std::string& name = key; // clang 14 cannot capture a structured binding
                auto field = std::find_if(fields.begin(), fields.end(),
                                          [&](const NamedField& f) { return f.name == name; });
                if (field == fields.end()) {
                    throw ContentError(where + ": unknown field");
                }
                FieldReader reader;
                reader.read(field->info, JsonValue{value}, where);
                // Reached only if the whole field was read, so a field that failed leaves nothing
                // queued. origin is copied into each queued entry.
                for (PendingRef& r : reader.refs) {
                    refs.push_back({&o, origin, std::move(r)});
                }
                for (PendingHandler& h : reader.handlers) {
                    handlers.push_back({&o, origin, std::move(h)});
                }
            } catch (const ContentError& e) {
                error(origin.file, o.path(), e.what());
            }
        }
    }

    // The builder's own scene comes first, and the test below keeps it from being listed twice.
    std::vector<Scene*> searched() const {
        std::vector<Scene*> out{&scene};
        if (searchOthers) {
            for (Scene* s : SceneManager::loaded()) {
                if (s != &scene) {
                    out.push_back(s);
                }
            }
        }
        return out;
    }
};

SceneBuilder::SceneBuilder(Scene& scene, std::vector<std::string>& errors)
    : impl_(std::make_unique<Impl>(Impl{scene, errors, false, {}, {}, {}, {}, {}, {}, 0, 0})) {}

// A town's expanded tree (its nodes' names and JSON) takes tens of milliseconds to free: that
// happens beside the first frames instead of before them.
SceneBuilder::~SceneBuilder() {
    auto trees = std::make_shared<std::vector<std::unique_ptr<Node>>>(std::move(impl_->trees));
    auto includes =
        std::make_shared<std::map<std::string, std::shared_ptr<Json>>>(std::move(impl_->includes));
    releaseInBackground([trees = std::move(trees), includes = std::move(includes)]() mutable {
        trees.reset();
        includes.reset();
        malloc_trim(0); // what the tree held goes back to the system, not just to the heap
    });
}

void SceneBuilder::searchOtherLoadedScenes(bool on) {
    impl_->searchOthers = on;
}

const std::vector<SceneObject*>& SceneBuilder::roots() const {
    return impl_->roots;
}

bool SceneBuilder::addFile(const std::string& path) {
    Impl& m = *impl_;
    std::string clean;
    Json doc;
    try {
        clean = Assets::normalise(path);
        doc = parseContentJson(Assets::readFile(clean), clean);
    } catch (const ContentError& e) {
        m.errors.push_back(e.what());
        return false;
    }
    const Json* objects = m.topLevelObjects(doc, clean);
    if (!objects) {
        return false;
    }
    m.beginFile(clean);
    std::vector<std::unique_ptr<Node>> nodes;
    m.expandList(*objects, clean, nullptr, "", nodes);
    for (auto& node : nodes) {
        m.roots.push_back(&m.build(*node, nullptr));
        m.trees.push_back(std::move(node));
    }
    return true;
}

SceneObject* SceneBuilder::addPrefab(const Prefab& prefab, Transform* parent) {
    Impl& m = *impl_;
    std::string parentPath = parent ? parent->object().path() : std::string();
    m.beginFile(prefab.path());
    auto node =
        m.expandEntry(prefab.root().json, prefab.path(), nullptr, parentPath, true, nullptr);
    if (!node) {
        return nullptr;
    }
    SceneObject& root = m.build(*node, parent);
    m.roots.push_back(&root);
    m.trees.push_back(std::move(node));
    return &root;
}

// Runs after building so that a reference can point forward to an object built later. A failed
// lookup is recorded and leaves the others to go on.
void SceneBuilder::resolve() {
    Impl& m = *impl_;
    std::vector<Scene*> scenes = m.searched();
    for (DeferredRef& d : m.refs) {
        // Made anew for each reference because the base differs: the prefab root's object, or null
        // for values written in scene files.
        PathResolver resolver(scenes, d.origin.base ? d.origin.base->object : nullptr);
        std::string error;
        if (Object* target = resolver.ref(d.ref.path, *d.ref.access, error)) {
            d.ref.ref->set(target);
        } else {
            m.error(d.origin.file, d.owner->path(), d.ref.where + ": " + error);
        }
    }
    for (DeferredHandler& d : m.handlers) {
        PathResolver resolver(scenes, d.origin.base ? d.origin.base->object : nullptr);
        std::string error;
        if (!resolver.handler(*d.handler.binding, d.handler.given, error)) {
            m.error(d.origin.file, d.owner->path(), d.handler.where + ": " + error);
        }
    }
    // Emptied so that a later call handles only what was added since.
    m.refs.clear();
    m.handlers.clear();
}

} // namespace jobsite

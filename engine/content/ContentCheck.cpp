/*
 * Walks a content folder and gathers every problem as text instead of stopping at the first. One
 * shared error list is passed through each stage: the build order, then scene files, then prefabs,
 * then the registered extra checks. Each scene or prefab is built in a scene of its own, and the
 * per-type rules then run over the resulting object tree. Rules and checks sit in process-wide
 * lists, so they must be registered before the check runs to have any effect.
 */
#include "engine/content/ContentCheck.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Errors.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace jobsite {
namespace {

// Built on the first call, so a rule may be added even from another file's static initialiser. A
// multimap lets several rules share one type name.
std::multimap<std::string, ComponentRule>& componentRules() {
    static std::multimap<std::string, ComponentRule> rules;
    return rules;
}

std::vector<std::function<void(std::vector<std::string>&)>>& otherChecks() {
    static std::vector<std::function<void(std::vector<std::string>&)>> checks;
    return checks;
}

// Every rule against every component of the objects built from `file`.
void applyRules(const std::string& file, const Scene& scene, std::vector<std::string>& errors) {
    // An explicit stack of objects still to visit, so a deep hierarchy costs no call depth.
    // Siblings come off last first, which sets the order of errors within a file.
    std::vector<const SceneObject*> pending(scene.roots().begin(), scene.roots().end());
    while (!pending.empty()) {
        const SceneObject* o = pending.back();
        pending.pop_back();
        for (const Transform* child : o->transform().children()) {
            pending.push_back(&child->object());
        }
        for (const auto& c : o->components()) {
            auto [first, last] = componentRules().equal_range(c->typeName());
            for (auto it = first; it != last; ++it) {
                // An empty result yields no lines and so no error. For a type T, "mass: is 0" ends
                // as "T.mass: is 0", while ": no clip" ends as "T: no clip".
                std::istringstream problems(it->second(*c));
                for (std::string line; std::getline(problems, line);) {
                    // "field: why" reads as Type.field; ": why" is about the whole component.
                    errors.push_back(file + ": " + o->path() + ": " + c->typeName() +
                                     (line.rfind(':', 0) == 0 ? "" : ".") + line);
                }
            }
        }
    }
}

// Content paths of the .json files under `folder`, sorted so the report is stable. An entry that
// cannot even be looked at (a link round in a loop, or to nothing) is an error of its own.
std::vector<std::string> jsonFiles(const std::string& root, const std::string& folder,
                                   bool recursive, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(root) / folder;
    // A folder that is absent simply contributes no files; that alone is no error.
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    // Worked out by name alone: a looping link cannot be resolved.
    auto contentPath = [&](const fs::path& p) {
        return printableText(p.lexically_relative(root).generic_string());
    };
    auto add = [&](const fs::directory_entry& e) {
        // Kept apart from the walk's own code, which ends the loop when set: one bad entry is
        // reported and the walk goes on.
        std::error_code entryEc;
        bool regular = e.is_regular_file(entryEc);
        if (entryEc) {
            errors.push_back(contentPath(e.path()) + ": cannot be read (" + entryEc.message() +
                             "); a link round in a loop or to nothing?");
            return;
        }
        if (regular && e.path().extension() == ".json") {
            out.push_back(fs::relative(e.path(), root, entryEc).generic_string());
        }
    };
    auto failed = [&](const std::error_code& walkEc) {
        errors.push_back(contentPath(dir) + ": cannot be walked (" + walkEc.message() + ")");
    };
    if (recursive) {
        // The error-code forms of the constructor and increment keep a failed step from throwing.
        // The walk then ends, is reported once below, and the files found so far are still
        // checked.
        fs::recursive_directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            add(*it);
        }
    } else {
        fs::directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            add(*it);
        }
    }
    if (ec) {
        failed(ec);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

void addContentRule(const std::string& typeName, ComponentRule rule) {
    // Adds and never replaces: registering the same rule twice reports its problems twice.
    componentRules().emplace(typeName, std::move(rule));
}

void addContentCheck(std::function<void(std::vector<std::string>&)> check) {
    otherChecks().push_back(std::move(check));
}

std::vector<std::string> checkAllContent(const std::string& contentDir) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        errors.push_back(contentDir + ": no such content folder");
        return errors;
    }
    // A copy, because contentRoot() returns a reference and the root is about to change.
    const std::string previousRoot = Assets::contentRoot();
    Assets::setContentRoot(contentDir);

    // Whatever one file does, the check goes on to the next and the report stays whole.
    auto guarded = [&errors](const std::string& file, const std::function<void()>& check) {
        try {
            check();
        } catch (const ContentError& e) {
            errors.push_back(e.what());
        } catch (const std::exception& e) {
            errors.push_back(printableText(file) + ": " + e.what());
        }
    };
    guarded("build.json", [&] {
        // Tells an empty list from a failed read: with 3 errors before and 3 after, the empty
        // order is reported here; with 4, the cause is already listed.
        const std::size_t before = errors.size();
        const std::vector<std::string> order = ContentLoader::readBuildOrder(errors);
        if (order.empty() && errors.size() == before) {
            errors.push_back("build.json: lists no scene; the game has nothing to start");
        }
        for (const std::string& name : order) {
            std::string path = ContentLoader::scenePath(name);
            if (!Assets::exists(path)) {
                errors.push_back("build.json: scene '" + name + "': no file " + path);
            }
        }
    });
    // Takes in scenes the build order doesn't name, but not those in subfolders.
    for (const std::string& path : jsonFiles(contentDir, "scenes", false, errors)) {
        guarded(path, [&] {
            Scene scratch(path);
            SceneBuilder builder(scratch, errors);
            builder.addFile(path);
            builder.resolve();
            // Last, so rules see the components as resolve() left them. If building throws, this
            // file's rules are skipped but errors already added stay.
            applyRules(path, scratch, errors);
        });
    }
    for (const std::string& path : jsonFiles(contentDir, "prefabs", true, errors)) {
        guarded(path, [&] {
            Scene scratch(path);
            std::shared_ptr<Prefab> prefab = Assets::load<Prefab>(path);
            SceneBuilder builder(scratch, errors);
            builder.addPrefab(*prefab, nullptr);
            builder.resolve();
            applyRules(path, scratch, errors);
        });
    }
    // Runs while the root still points at the checked folder, so assets these checks load come
    // from there.
    for (const auto& check : otherChecks()) {
        guarded("", [&] { check(errors); });
    }

    // Also drops the cache, so a later load of the same path can't return an asset from the
    // checked folder.
    Assets::setContentRoot(previousRoot);
    return errors;
}

} // namespace jobsite

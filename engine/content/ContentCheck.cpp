/*
 * Runs the real loading code over a whole content folder and gathers every error in one list. The
 * build order is checked first, then the scenes, then the prefabs, each file inside guarded so
 * that an exception from one becomes an entry in the list. The asset root is global, so it is
 * switched for the check and put back at the end.
 */
#include "engine/content/ContentCheck.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace jobsite {
namespace {

// Content paths of the .json files under `folder`, sorted so the report is stable.
std::vector<std::string> jsonFiles(const std::string& root, const std::string& folder,
                                   bool recursive) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(root) / folder;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            // Made relative to the root with '/' separators, so the result is a content path such
            // as "scenes/Boot.json" that Assets accepts on every platform.
            out.push_back(fs::relative(e.path(), root).generic_string());
        }
    };
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
            add(e);
        }
    } else {
        for (auto& e : fs::directory_iterator(dir, ec)) {
            add(e);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::vector<std::string> checkAllContent(const std::string& contentDir) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        errors.push_back(contentDir + ": no such content folder");
        return errors;
    }
    // A copy is needed: contentRoot returns a reference to the very string that setContentRoot
    // overwrites.
    const std::string previousRoot = Assets::contentRoot();
    Assets::setContentRoot(contentDir);

    // Whatever one file does, the check goes on to the next and the report stays whole.
    auto guarded = [&errors](const std::string& file, const std::function<void()>& check) {
        // The message of a ContentError is taken as it stands; any other exception gets the file
        // name put in front, since its text may not say which file was at fault.
        try {
            check();
        } catch (const ContentError& e) {
            errors.push_back(e.what());
        } catch (const std::exception& e) {
            errors.push_back(printableText(file) + ": " + e.what());
        }
    };
    guarded("build.json", [&] {
        for (const std::string& name : ContentLoader::readBuildOrder(errors)) {
            std::string path = ContentLoader::scenePath(name);
            // A name in the build order must have a scene file; the contents of that file are
            // checked in the next loop.
            if (!Assets::exists(path)) {
                errors.push_back("build.json: scene '" + name + "': no file " + path);
            }
        }
    });
    for (const std::string& path : jsonFiles(contentDir, "scenes", false)) {
        guarded(path, [&] {
            Scene scratch(path);
            SceneBuilder builder(scratch, errors);
            builder.addFile(path);
            builder.resolve();
        });
    }
    for (const std::string& path : jsonFiles(contentDir, "prefabs", true)) {
        guarded(path, [&] {
            Scene scratch(path);
            std::shared_ptr<Prefab> prefab = Assets::load<Prefab>(path);
            SceneBuilder builder(scratch, errors);
            builder.addPrefab(*prefab, nullptr);
            builder.resolve();
        });
    }

    // This also clears the cache, so assets loaded from the checked folder are not served to later
    // loads under the old root.
    Assets::setContentRoot(previousRoot);
    return errors;
}

} // namespace jobsite

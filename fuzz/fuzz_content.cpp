// The content loader: the input stands in for one file of a copy of the shipped content (its
// first byte picks a scene, a prefab, a material or build.json), so references into the rest
// of the content resolve as they would in the game. Errors are expected; crashes are not.
#include "engine/content/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path& root() {
    static fs::path dir;
    return dir;
}

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(root() / path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root() = fs::temp_directory_path() / ("jobsite-fuzz-content-" + std::to_string(getpid()));
    fs::remove_all(root());
    fs::copy(JOBSITE_CONTENT_DIR, root(), fs::copy_options::recursive);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root(), ec);
    });
    jobsite::registerEngineTypes();
    jobsite::game::registerGameTypes();
    jobsite::Log::setEchoToStderr(false);
    jobsite::Assets::setContentRoot(root().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    jobsite::Assets::clearCache();
    std::vector<std::string> errors;
    const uint8_t kind = data[0] % 4;
    ++data;
    --size;
    try {
        if (kind == 0) {
            write("scenes/Fuzz.json", data, size);
            jobsite::Scene scene("Fuzz");
            jobsite::ContentLoader::buildFile(scene, "scenes/Fuzz.json", false);
        } else if (kind == 1) {
            write("prefabs/fuzz.json", data, size);
            auto prefab = jobsite::Assets::load<jobsite::Prefab>("prefabs/fuzz.json");
            jobsite::Scene scene("Fuzz");
            jobsite::SceneBuilder builder(scene, errors);
            builder.addPrefab(*prefab, nullptr);
            builder.resolve();
        } else if (kind == 2) {
            write("materials/fuzz.json", data, size);
            jobsite::Assets::load<jobsite::Material>("materials/fuzz.json");
        } else {
            write("build.json", data, size);
            jobsite::ContentLoader::readBuildOrder(errors);
        }
    } catch (const jobsite::ContentError&) {
        // a named content error is the expected answer to broken input
    }
    return 0;
}

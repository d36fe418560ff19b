#pragma once
// A throw-away content folder holding one configuration asset; the asset root points at it
// while the object lives.
#include "engine/content/Assets.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Velkora::test {

class ScratchAssets {
public:
    ScratchAssets() {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("jobsite-kit-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir_ / "resources");
        jobsite::Assets::setContentRoot(dir_.string());
    }
    ~ScratchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    void writeConfiguration(const std::string& json) const {
        std::ofstream(dir_ / "resources" / "game_configuration.json") << json;
        jobsite::Assets::clearCache();
    }

private:
    std::filesystem::path dir_;
};

} // namespace Velkora::test

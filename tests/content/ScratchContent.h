/*
 * Gives a test its own directory under the system temp path, which write() fills and dir() names
 * for the code under test.
 */
#pragma once
// A throw-away content folder for tests that need broken files; removed with the object.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace jobsite::test {

class ScratchContent {
public:
    ScratchContent() {
        // The process id keeps test programs running at once apart, and the serial keeps objects
        // within one program apart.
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("jobsite-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
    }
    ~ScratchContent() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    void write(const std::string& path, const std::string& text) const {
        std::filesystem::path file = dir_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

} // namespace jobsite::test

/*
 * Makes a uniquely named directory on construction and deletes it with its contents on
 * destruction, so tests cannot meet each other's files.
 */
#pragma once
// A fresh directory under the test temp dir for one test, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <vector>

namespace jobsite {

class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = ::testing::TempDir() + "jobsite_store_XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs a writable,
        // NUL-terminated buffer.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) {
            path_ = buffer.data();
        }
        EXPECT_FALSE(path_.empty()) << "mkdtemp failed for " << pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace jobsite

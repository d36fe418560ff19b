/*
 * Checks which data directory is chosen from XDG_DATA_HOME and HOME. A table of cases runs under
 * guards that set or clear both variables and put the old values back at the end of each turn. The
 * environment belongs to the whole process, so without the guards one case would leak into the
 * next and into other tests.
 */
#include "engine/store/DataDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace jobsite {
namespace {

// Sets or clears one environment variable for the life of the guard.
class EnvironmentGuard {
public:
    // A null value clears the variable, while "" sets it to empty; the table tests the two
    // separately. The old value is copied because setenv may invalidate the pointer getenv
    // returned.
    EnvironmentGuard(const char* name, const char* value)
        : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    // Empty optional means the variable was unset, which is restored differently from a variable
    // set to "".
    std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsXdgThenHomeThenTheWorkingDirectory) {
    struct Case {
        const char* label;
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"xdg wins", "/xdg/data", "/home/player", "/xdg/data/jobsite"},
        {"empty xdg", "", "/home/player", "/home/player/.local/share/jobsite"},
        {"relative xdg is ignored", "data", "/home/player", "/home/player/.local/share/jobsite"},
        {"no xdg", nullptr, "/home/player", "/home/player/.local/share/jobsite"},
        {"nothing set", nullptr, nullptr, "./jobsite-data"},
        {"empty home", nullptr, "", "./jobsite-data"},
    };
    for (const Case& c : cases) {
        EnvironmentGuard xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentGuard home("HOME", c.home);
        EXPECT_EQ(defaultDataDirectory(), c.expected) << c.label;
    }
}

} // namespace
} // namespace jobsite

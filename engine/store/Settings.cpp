#include "engine/store/Settings.h"

#include <filesystem>
#include <memory>

namespace jobsite {
namespace {

// Returns the pointer by reference so that openAt and useInMemory can replace the store; it is
// built on first use.
std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    return store;
}

} // namespace

int Settings::getInt(const std::string& key, int fallback) {
    return current()->getInt(key, fallback);
}

void Settings::setInt(const std::string& key, int value) {
    current()->setInt(key, value);
}

bool Settings::hasKey(const std::string& key) {
    return current()->hasKey(key);
}

std::vector<std::pair<std::string, int>> Settings::entries() {
    return store().entries();
}

void Settings::deleteKey(const std::string& key) {
    current()->deleteKey(key);
}

void Settings::deleteAll() {
    current()->deleteAll();
}

void Settings::save() {
    current()->save();
}

void Settings::flush() {
    current()->flush();
}

// Values set in an in-memory store are dropped here, not carried into the file.
void Settings::openAt(const std::string& dataDir) {
    // Close the old database first: it may be the very file being reopened.
    current().reset();
    current() = SettingsStore::open((std::filesystem::path(dataDir) / "settings.db").string());
}

void Settings::useInMemory() {
    // The assignment destroys the old store, whose destructor first tries to write its pending
    // changes.
    current() = SettingsStore::openInMemory();
}

void Settings::close() {
    // Swapping instead of resetting keeps the pointer non-null for later calls.
    useInMemory();
}

SettingsStore& Settings::store() {
    return *current();
}

SettingsTransaction::SettingsTransaction()
    : store_(current().get()) {
    store_->beginGroup();
}

SettingsTransaction::~SettingsTransaction() {
    // The store may have been replaced meanwhile; the group belongs to the one it began on.
    if (current().get() == store_) {
        store_->endGroup();
    }
}

} // namespace jobsite

#pragma once
// The settings store the game reads and writes: one process-wide SettingsStore behind static
// calls. Until openAt runs it is an in-memory store, so early reads and writes never fail.
// Main thread only.
#include "engine/store/SettingsStore.h"

#include <string>
#include <utility>
#include <vector>

namespace jobsite {

class Settings {
public:
    static int getInt(const std::string& key, int fallback = 0);
    static void setInt(const std::string& key, int value);
    static bool hasKey(const std::string& key);
    static std::vector<std::pair<std::string, int>> entries(); // sorted by key
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save();
    // Once a frame: writes that the file refused are tried again (see SettingsStore::flush).
    static void flush();

    // Replaces the current store with <dataDir>/settings.db, creating the directory if needed.
    static void openAt(const std::string& dataDir);
    // Replaces the current store with an empty in-memory one.
    static void useInMemory();
    // Closes the database; the facade goes on with an empty in-memory store.
    static void close();
    // The current store; valid until the next openAt, useInMemory or close.
    static SettingsStore& store();
};

// Every write made while one is alive lands in the store's file together, in one transaction,
// when it goes (the outermost one, when nested): for a player action that writes several keys,
// so that a kill between them leaves all of it or none.
class SettingsTransaction {
public:
    SettingsTransaction();
    ~SettingsTransaction();
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;

private:
    SettingsStore* store_;
};

} // namespace jobsite

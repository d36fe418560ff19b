// Cost of the settings store against the floor SQLite itself sets for the same durable write.
#include "engine/store/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A fresh directory on the same disk the tests use, removed when the benchmark ends.
class BenchDirectory {
public:
    // mkdtemp writes the final name over the X's in place, so it needs a writable, null-terminated
    // copy of the pattern. On failure path_ stays empty, which is what ok() reports.
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_store_XXXXXX");
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) {
            path_ = buffer.data();
        }
    }
    ~BenchDirectory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    bool ok() const { return !path_.empty(); }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void BM_SetIntDurable(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the database is closed by the
    // time its directory is removed.
    BenchDirectory dir;
    auto store = jobsite::SettingsStore::open(dir.file("settings.db"));
    if (!dir.ok() || !store->isPersistent()) {
        state.SkipWithError("no database");
        return;
    }
    const std::string key = "Coins";
    int value = 0;
    for (auto _ : state) {
        store->setInt(key, value);
        // Alternates 0 and 1, so no write repeats the value already stored.
        value ^= 1;
    }
}
BENCHMARK(BM_SetIntDurable);

// A write while another copy holds the write lock: it must not wait on the lock, only be kept.
void BM_SetIntWhileLocked(benchmark::State& state) {
    BenchDirectory dir;
    std::string path = dir.file("settings.db");
    auto store = jobsite::SettingsStore::open(path);
    sqlite3* other = nullptr;
    // The store opens first, while the database is still free; only then does the second
    // connection take the write lock. The conditions short-circuit, so other may still be null on
    // failure, which sqlite3_close accepts.
    if (!dir.ok() || !store->isPersistent() || sqlite3_open(path.c_str(), &other) != SQLITE_OK ||
        sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(other);
        state.SkipWithError("no locked database");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store->setInt("Coins", value++);
        // Flushing inside the loop puts the attempt against the held lock into the timing.
        store->flush();
    }
    // The lock is released before the store goes out of scope at the end of the function.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SetIntWhileLocked);

// Reads one key out of a hundred from an in-memory store, so no disk access enters the figure.
void BM_GetInt(benchmark::State& state) {
    auto store = jobsite::SettingsStore::openInMemory();
    for (int level = 1; level <= 100; ++level) {
        store->setInt("Level" + std::to_string(level) + "durumu", level);
    }
    const std::string key = "Level37durumu";
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(key));
    }
}
BENCHMARK(BM_GetInt);

// The same upsert written straight against SQLite: WAL, one prepared statement, each write its
// own transaction; the argument is the synchronous setting (1 NORMAL, 2 FULL, the store's).
void BM_RawSqliteUpsert(benchmark::State& state) {
    BenchDirectory dir;
    sqlite3* db = nullptr;
    std::string path = dir.file("raw.db");
    if (!dir.ok() || sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("no database");
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, state.range(0) == 2 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                 " WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2)"
                       " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    const std::string key = "Coins";
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(upsert);
        value ^= 1;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert)->Arg(1)->Arg(2);

// A player action of two keys (the purchase) as one group: one synced commit for both.
void BM_GroupOfTwoDurable(benchmark::State& state) {
    BenchDirectory dir;
    auto store = jobsite::SettingsStore::open(dir.file("settings.db"));
    if (!dir.ok() || !store->isPersistent()) {
        state.SkipWithError("no database");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store->beginGroup();
        store->setInt("Coins", value);
        store->setInt("RemoveAdsdurumu", value & 1);
        store->endGroup();
        ++value;
    }
}
BENCHMARK(BM_GroupOfTwoDurable);

} // namespace

BENCHMARK_MAIN();

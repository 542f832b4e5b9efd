// SetInt through the preference store against the bare SQLite upsert it is built on, with the
// same pragmas on a file in /tmp. The store should cost at most 1.2 times the bare write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace {

// Both loops pick key i % kKeys, so the first 64 writes insert rows and later ones update them:
// write 64 goes back to key 0 with value 64.
constexpr int kKeys = 64;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("level" + std::to_string(i) + "_best_score");
    return keys;
}

// Owns a whole directory rather than one file, so the -wal and -shm files SQLite puts beside the
// database are removed with it.
class TempStoreFile {
  public:
    TempStoreFile() {
        // mkdtemp overwrites the X's in place, so it needs a writable buffer.
        std::string pattern = "/tmp/prefs-bench-XXXXXX";
        dir_ = mkdtemp(pattern.data());
    }
    ~TempStoreFile() { std::filesystem::remove_all(dir_); }
    std::string path() const { return (dir_ / "prefs.db").string(); }

  private:
    std::filesystem::path dir_;
};

void BM_RawSqliteUpsert(benchmark::State& state) {
    TempStoreFile file;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once outside the loop, so the timing covers bind, step and reset but no SQL
    // parsing.
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    const std::vector<std::string> keys = Keys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i % kKeys];
        // SQLITE_STATIC makes SQLite keep the pointer without copying; the key stays valid because
        // keys is not changed during the loop.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, i);
        ++i;
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        // A stepped statement must be reset before its parameters can be bound again.
        sqlite3_reset(upsert);
    }
    // sqlite3_close refuses with SQLITE_BUSY while a statement is still unfinalized.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_PrefsStoreSetInt(benchmark::State& state) {
    // Declared before the store, so the store is destroyed before its directory is removed.
    TempStoreFile file;
    bool failed = false;
    auto store = engine::PrefsStore::OpenFile(file.path(), [&](const std::string&) { failed = true; });
    const std::vector<std::string> keys = Keys();
    int i = 0;
    for (auto _ : state) {
        store->SetInt(keys[i % kKeys], i);
        ++i;
    }
    if (failed) state.SkipWithError("store reported an error");
}

BENCHMARK(BM_RawSqliteUpsert);
BENCHMARK(BM_PrefsStoreSetInt);

}  // namespace

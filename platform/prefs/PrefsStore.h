#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

// The game's saved settings and progress: 32-bit integers by case-sensitive key.
// Reads come from memory; every change is written to the file before the call returns, so it is
// kept even if the process is killed right after. There is no save call. Not thread-safe: use it
// from the main thread.
class PrefsStore : public EngineSystem {
  public:
    using ErrorSink = std::function<void(const std::string&)>;

    // Opens or creates the store at `path` (and its folders). A file SQLite finds damaged is moved
    // aside and a fresh store is used; rows that are not 32-bit values are dropped and named. A file
    // that cannot be written now (full disk, permissions, read-only) stays where it is: what can be
    // read is played on in memory and written back once the file takes writes again, at the latest
    // when the store closes. If no file can be used at all the store lives in memory.
    // Each such event is one line to `onError` (standard error when empty); nothing is thrown.
    static std::unique_ptr<PrefsStore> OpenFile(const std::string& path, ErrorSink onError);
    // A store with no file behind it, for tests.
    static std::unique_ptr<PrefsStore> OpenMemory();
    // $XDG_DATA_HOME/ironshift/prefs.db when that variable is an absolute path, else
    // $HOME/.local/share/ironshift/prefs.db.
    static std::string DefaultPath();

    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key and its value, in key order (a recording keeps the save a run started from).
    std::vector<std::pair<std::string, int>> entries() const;

  private:
    struct Impl;

    PrefsStore();
    struct Opened {
        std::string why;     // "" when the file is open, else what is wrong, worded to follow its name
        bool retry = false;  // not the file's fault, and writing later cannot cost what it holds
        bool existed = false;
    };

    void OpenAtStart();
    Opened OpenDatabase(bool load);
    std::string UseFreshFile(const std::string& damage);
    bool BeginWrite();
    bool FileMoved();
    void FinishWrite(bool ok);
    void Resync();
    void ReportFailure(const std::string& why);
    void Report(const std::string& line) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

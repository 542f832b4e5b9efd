#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace engine {

// The game's saved settings and progress: 32-bit integers by case-sensitive key.
// Reads come from memory; every change is written to the file before the call returns, so it is
// kept even if the process is killed right after. There is no save call. Not thread-safe: use it
// from the main thread.
class PrefsStore : public EngineSystem {
  public:
    using ErrorSink = std::function<void(const std::string&)>;

    // Opens or creates the store at `path` (and its folders). A damaged or unreadable file is moved
    // aside and a fresh store is used; if no file can be used at all the store lives in memory.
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

  private:
    struct Impl;

    PrefsStore();
    void OpenAtStart();
    std::string OpenDatabase(bool load);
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

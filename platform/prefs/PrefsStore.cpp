#include "platform/prefs/PrefsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "platform/prefs/PrefsDatabase.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

// Looking for a deleted file costs a stat, a tenth of a write; in a burst of writes once per interval
// is enough, since the rewrite that follows restores every value from memory anyway.
constexpr std::chrono::milliseconds kMovedCheckInterval{20};

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool ExistsWithSidecars(const std::string& path) {
    bool any = Exists(path);
    for (const char* suffix : kSidecars) any = any || Exists(path + suffix);
    return any;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Two damaged files in the same second must not overwrite each other.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + Timestamp();
    std::string name = base;
    for (int n = 2; ExistsWithSidecars(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Returns why the file itself could not be moved, or "" when it was.
std::string MoveAside(const std::string& path, const std::string& aside) {
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return ec.message();
    for (const char* suffix : kSidecars) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        // A journal left behind would be replayed into the fresh store.
        if (ec) fs::remove(path + suffix, ec);
    }
    return {};
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return ".";
}

}  // namespace

struct PrefsStore::Impl {
    std::string path;         // empty for a memory store
    bool fileBacked = false;  // false when no file could be used at open: memory for the session
    bool diskBehind = false;  // a write failed, so the whole map is rewritten on the next change
    std::string lastFailure;  // a repeating failure is reported once, until a write succeeds
    bool unsaved = false;     // changes that have not reached the file yet
    bool closing = false;     // the last try to write: nothing comes after it
    std::chrono::steady_clock::time_point nextMovedCheck;
    ErrorSink onError;
    PrefsDatabase::Values values;
    PrefsDatabase db;
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}

PrefsStore::~PrefsStore() {
    if (!impl_->fileBacked || !impl_->unsaved) return;
    impl_->closing = true;
    Resync();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path, ErrorSink onError) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->impl_->path = path;
    store->impl_->onError = std::move(onError);
    store->OpenAtStart();
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

std::string PrefsStore::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path base =
        (dataHome && dataHome[0] == '/') ? fs::path(dataHome) : fs::path(HomeDir()) / ".local" / "share";
    return (base / "ironshift" / "prefs.db").string();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? defaultValue : it->second;
}

std::vector<std::pair<std::string, int>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [key, value] : impl_->values) out.emplace_back(key, value);
    return out;
}

bool PrefsStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PrefsStore::SetInt(std::string_view key, int value) {
    auto& values = impl_->values;
    const auto it = values.find(key);
    // Games set the same value every frame; the file already holds it.
    if (it != values.end() && it->second == value && !impl_->diskBehind) return;
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (BeginWrite()) FinishWrite(impl_->db.Upsert(key, value));
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end() && !impl_->diskBehind) return;
    if (it != impl_->values.end()) impl_->values.erase(it);
    if (BeginWrite()) FinishWrite(impl_->db.Delete(key));
}

void PrefsStore::DeleteAll() {
    impl_->values.clear();
    if (BeginWrite()) FinishWrite(impl_->db.DeleteAll());
}

void PrefsStore::OpenAtStart() {
    Impl& store = *impl_;
    const Opened opened = OpenDatabase(true);
    store.fileBacked = opened.why.empty() || opened.retry;
    if (opened.why.empty()) return;
    if (opened.retry) {
        store.diskBehind = true;
        store.lastFailure = opened.why;
        Report("Preferences store " + Quoted(store.path) + " " + opened.why +
               (opened.existed ? "; the file is left as it is, " + std::to_string(store.values.size()) +
                                     " values read from it are played on in memory and written back once it "
                                     "can be written."
                               : "; preferences are kept in memory and written once the file can be made."));
        return;
    }
    Report("Preferences store " + Quoted(store.path) + " " + opened.why +
           "; the file is left as it is and preferences are kept in memory only this session.");
}

PrefsStore::Opened PrefsStore::OpenDatabase(bool load) {
    const std::string& path = impl_->path;
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return {"cannot be created (folder " + Quoted(folder.string()) + ": " + ec.message() + ")"};
    const fs::file_status status = fs::status(path, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) return {"is not a regular file"};

    PrefsDatabase::Values loaded;
    const PrefsDatabase::OpenResult result = impl_->db.Open(path, load ? &loaded : nullptr);
    if (load && result.read) impl_->values = std::move(loaded);
    if (!result.dropped.empty()) {
        Report("Preferences store " + Quoted(path) + " has rows that are not whole 32-bit values; dropped " +
               (result.status == PrefsDatabase::OpenStatus::Ok ? "them" : "them in memory") +
               ", kept every other: " + result.dropped + ".");
    }
    // Writing back later replaces the file's rows with the ones in memory, so it waits for a file
    // whose rows were all read, or that held none.
    const bool retry = !load || result.read || !existed;
    switch (result.status) {
        case PrefsDatabase::OpenStatus::Ok:
            return {};
        case PrefsDatabase::OpenStatus::ReadOnly:
            return {"is read-only", retry, existed};
        case PrefsDatabase::OpenStatus::Unavailable:
            return {
                "cannot be " + std::string(existed ? "written" : "created") + " now (" + result.reason + ")",
                retry, existed};
        case PrefsDatabase::OpenStatus::Damaged:
            break;
    }
    if (!existed) return {"cannot be created (" + result.reason + ")"};
    return {UseFreshFile(result.reason)};
}

std::string PrefsStore::UseFreshFile(const std::string& damage) {
    const std::string& path = impl_->path;
    const std::string aside = AsideName(path);
    const std::string moveError = MoveAside(path, aside);
    if (!moveError.empty()) {
        return "is damaged (" + damage + ") and could not be moved aside (" + moveError + ")";
    }
    Report("Preferences store " + Quoted(path) + " is damaged (" + damage + "); moved it to " +
           Quoted(aside) + " and started a fresh store.");
    const PrefsDatabase::OpenResult fresh = impl_->db.Open(path, nullptr);
    return fresh.status == PrefsDatabase::OpenStatus::Ok ? std::string()
                                                         : "cannot be created (" + fresh.reason + ")";
}

// True when the change is to be written on its own; false when there is no file to write or the
// whole map has just been rewritten instead.
bool PrefsStore::BeginWrite() {
    Impl& store = *impl_;
    if (!store.fileBacked) return false;
    if (store.db.IsOpen() && FileMoved()) {
        store.db.Close();
        store.diskBehind = true;
        Report("Preferences store " + Quoted(store.path) +
               " was deleted or replaced while the game was running; writing all preferences to "
               "a new file.");
    }
    if (!store.diskBehind && store.db.IsOpen()) return true;
    Resync();
    return false;
}

bool PrefsStore::FileMoved() {
    const auto now = std::chrono::steady_clock::now();
    if (now < impl_->nextMovedCheck) return false;
    impl_->nextMovedCheck = now + kMovedCheckInterval;
    return impl_->db.FileHasMoved();
}

void PrefsStore::FinishWrite(bool ok) {
    if (ok) {
        impl_->lastFailure.clear();
        return;
    }
    impl_->diskBehind = true;
    impl_->unsaved = true;
    ReportFailure("could not be written (" + impl_->db.LastError() + ")");
}

void PrefsStore::Resync() {
    Impl& store = *impl_;
    std::string why = store.db.IsOpen() ? std::string() : OpenDatabase(false).why;
    if (why.empty() && store.db.ReplaceAll(store.values)) {
        store.diskBehind = false;
        store.unsaved = false;
        store.lastFailure.clear();
        return;
    }
    // Resync runs for a change, or at close for one made earlier.
    store.unsaved = true;
    if (why.empty()) why = "could not be written (" + store.db.LastError() + ")";
    ReportFailure(why);
}

void PrefsStore::ReportFailure(const std::string& why) {
    if (impl_->closing) {
        Report("Preferences store " + Quoted(impl_->path) + " " + why +
               "; the changes made since it last took a write are lost.");
        return;
    }
    if (why == impl_->lastFailure) return;
    impl_->lastFailure = why;
    Report("Preferences store " + Quoted(impl_->path) + " " + why +
           "; keeping changes in memory and trying again on the next change.");
}

void PrefsStore::Report(const std::string& line) const {
    std::string oneLine = line;
    for (char& c : oneLine) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (impl_->onError) {
        impl_->onError(oneLine);
    } else {
        std::cerr << oneLine << '\n';
    }
}

}  // namespace engine

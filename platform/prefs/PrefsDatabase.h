#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind PrefsStore: one connection whose write statements stay prepared.
// Not thread-safe, like the store that owns it.
class PrefsDatabase {
  public:
    using Values = std::map<std::string, int, std::less<>>;

    enum class OpenStatus {
        Ok,
        ReadOnly,     // checked and read, but the file cannot be written; the connection is closed
        Unavailable,  // busy, full disk, no permission, out of memory: the file itself is not at fault
        Damaged,      // reported corrupt or not a database by SQLite, or not a preferences file
    };

    struct OpenResult {
        OpenStatus status = OpenStatus::Ok;
        std::string reason;   // why, when status is not Ok
        bool read = false;    // every good row was read into the values given
        std::string dropped;  // rows that could not be read as values, one clause each; "" for none
    };

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens or creates `path` and checks it whole; when `values` is given, every good row is read
    // into it. Rows that are not a text key with a 32-bit value are named in `dropped` and deleted.
    // When the file cannot be opened for writing, its rows are still read where possible.
    OpenResult Open(const std::string& path, Values* values);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // True when the file at the opened path is no longer the one held open (deleted or replaced).
    bool FileHasMoved() const;

    bool Upsert(std::string_view key, int value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Makes the table hold exactly `values`, in one transaction.
    bool ReplaceAll(const Values& values);

    // Why the last write failed.
    const std::string& LastError() const { return lastError_; }

  private:
    OpenResult Fail(int code);
    OpenResult Check(Values* values, std::string& dropped);
    // Reads the rows of a file that cannot be opened for writing; true when they were all read.
    bool ReadOnlyCopy(const std::string& path, Values& values, std::string& dropped);
    // A write that failed on a full disk may have been the log's own growth: fold the log into the
    // file, cut it to nothing and try once more.
    template <class Write>
    bool WithRoomForLog(Write write);
    std::string CheckIntegrity();
    std::string CheckSchema(bool& tableExists);
    std::string CheckColumns();
    std::string ReadRows(Values& values, std::string& dropped);
    void DeleteBadRows();
    std::string Prepare(bool tableExists);
    bool UpsertOnce(std::string_view key, int value);
    bool ReplaceAllOnce(const Values& values);
    bool Exec(const char* sql);
    bool BindKey(sqlite3_stmt* statement, std::string_view key);
    bool Run(sqlite3_stmt* statement);
    bool Failed();  // records why the last call failed; always false
    std::string FailReason();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    int lastCode_ = 0;
    std::string lastError_;
};

}  // namespace engine

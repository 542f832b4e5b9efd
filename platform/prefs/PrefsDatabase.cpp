/*
 * Opens, checks and writes a small SQLite table of integer settings. Open hands over to Check,
 * which tests the file, reads its rows and then lets Prepare set up the log mode, the table and
 * the three write statements. Those helpers return an empty string for success or the reason for
 * failure, while lastCode_ decides whether a failure means Damaged or Unavailable. Writes need a
 * connection left open by an Ok result, and they run through WithRoomForLog, which may try them a
 * second time.
 */
#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

// Long enough to ride out another process's write, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 500;

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Only what SQLite itself finds wrong in the file; a full disk or a missing permission says
// nothing about the save and must never cost it. Problems found by the store's own checks
// (wrong tables, failed integrity check) leave the code at OK.
bool IsDamage(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_OK || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Percent-escapes what would end the path part of a file URI.
std::string FileUri(const std::string& path) {
    // "/a#b.db" becomes "file:/a%23b.db": '#' is 0x23, so its two halves pick '2' and '3' from
    // kHex.
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Failed adds the system's own error text for these codes alone; with others the saved errno need
// not belong to the failure.
bool HasSystemCause(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count because fetching may convert the value and change
    // its size. SQL NULL gives a null pointer, read here as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::string Upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // bytes above 0x7f would be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Keys read from a damaged file may hold anything; keep the error line short and on one line.
std::string Printable(std::string_view text) {
    constexpr size_t kMax = 40;
    std::string out;
    for (unsigned char c : text.substr(0, kMax)) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return text.size() > kMax ? out + "..." : out;
}

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, Values* values) {
    Close();
    // IsDamage reads OK as a problem found by the checks here, so a code left from an earlier file
    // would misjudge this one.
    lastCode_ = SQLITE_OK;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    std::string dropped;
    OpenResult result = code == SQLITE_OK ? Check(values, dropped) : Fail(code);
    // A caller that wants no rows skips this second try, as does one whose rows were read before a
    // later step failed. The copy leaves *values untouched unless the whole read succeeds.
    if (result.status == OpenStatus::Unavailable && values && !result.read) {
        Values copy;
        if (ReadOnlyCopy(path, copy, dropped)) {
            *values = std::move(copy);
            result.read = true;
        }
    }
    // After a failed read the list of dropped rows may be partial, so it is passed on only
    // together with the rows.
    if (result.read) result.dropped = dropped;
    return result;
}

// Each step runs only while `problem` is empty. The rows are handed over before Prepare, so when
// only the writing fails the caller still gets them, with `read` true. A new, empty file also
// counts as read, with no rows.
PrefsDatabase::OpenResult PrefsDatabase::Check(Values* values, std::string& dropped) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold its log into it or delete the
    // log: a damaged store is moved aside as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool tableExists = false;
    bool read = false;
    Values loaded;
    std::string problem = CheckIntegrity();
    if (problem.empty()) problem = CheckSchema(tableExists);
    if (problem.empty() && values && tableExists) problem = ReadRows(loaded, dropped);
    if (problem.empty() && values) {
        *values = std::move(loaded);
        read = true;
    }
    // SQLite may fall back to a read-only connection when asked for a writable one. This must be
    // asked before Prepare, whose first write would fail and turn the result into Unavailable.
    if (problem.empty() && sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        return {OpenStatus::ReadOnly, "the file is read-only", read, {}};
    }
    if (problem.empty()) problem = Prepare(tableExists);
    if (problem.empty()) {
        // Deleting waits until Prepare has shown that the file takes writes. Without `values` no
        // rows were read, so `dropped` is empty and nothing is deleted.
        if (!dropped.empty()) DeleteBadRows();
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return {OpenStatus::Ok, {}, read, {}};
    }

    const OpenStatus status = IsDamage(lastCode_) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    Close();
    return {status, problem, read, {}};
}

// Makes up to two attempts, each on its own connection that is closed again, so the database stays
// closed even on success and Open still reports Unavailable. The outputs change only when an
// attempt reads everything.
bool PrefsDatabase::ReadOnlyCopy(const std::string& path, Values& values, std::string& dropped) {
    auto attempt = [&](const std::string& name, int flags) {
        Close();
        lastCode_ = SQLITE_OK;
        bool ok = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK;
        bool tableExists = false;
        Values loaded;
        std::string bad;
        if (ok) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            std::string problem = CheckIntegrity();
            if (problem.empty()) problem = CheckSchema(tableExists);
            if (problem.empty() && tableExists) problem = ReadRows(loaded, bad);
            ok = problem.empty();
        }
        Close();
        if (ok) {
            values = std::move(loaded);
            dropped = std::move(bad);
        }
        return ok;
    };
    if (attempt(path, SQLITE_OPEN_READONLY)) return true;
    // Reading without the lock files needs the file to hold every change itself, which it does
    // once no log lies beside it.
    std::error_code ec;
    // A missing log sets `ec` and lets the second attempt go on. A log with content may hold
    // commits the main file lacks, and an immutable read would miss them.
    const auto logSize = std::filesystem::file_size(path + "-wal", ec);
    if (!ec && logSize > 0) return false;
    // The immutable option makes SQLite skip locking and change detection. It works only in a URI,
    // hence the extra flag and the escaped path.
    return attempt(FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

PrefsDatabase::OpenResult PrefsDatabase::Fail(int code) {
    lastCode_ = code;
    // A failed open usually still leaves a handle that holds the message and must be closed. With
    // no handle, as when memory runs out, only the general text for the code is left.
    std::string reason = db_ ? FailReason() : std::string(sqlite3_errstr(code));
    const OpenStatus status = IsDamage(lastCode_) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    Close();
    return {status, reason, false, {}};
}

std::string PrefsDatabase::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    // Opening puts off reading the file, so a lock or a file that is no database tends to show up
    // here first. The argument 1 stops the check at its first problem.
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &raw, nullptr) != SQLITE_OK) {
        return FailReason();
    }
    Statement check(raw, sqlite3_finalize);
    if (sqlite3_step(check.get()) != SQLITE_ROW) return FailReason();
    const std::string verdict = ColumnText(check.get(), 0);
    return verdict == "ok" ? std::string() : "integrity check failed: " + Printable(verdict);
}

std::string PrefsDatabase::CheckSchema(bool& tableExists) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema", -1, &raw, nullptr) != SQLITE_OK) {
        return FailReason();
    }
    Statement objects(raw, sqlite3_finalize);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = ColumnText(objects.get(), 0);
        const std::string name = ColumnText(objects.get(), 1);
        // SQLite makes the index sqlite_autoindex_prefs_1 itself for the text primary key. Any
        // other object marks the file as not a preferences store, while an empty schema passes and
        // leaves the table to Prepare.
        if (type == "table" && name == "prefs") {
            tableExists = true;
        } else if (type != "index" || name != "sqlite_autoindex_prefs_1") {
            return "it holds an unexpected " + Printable(type) + " '" + Printable(name) + "'";
        }
    }
    // The loop ends on any code but ROW, and only DONE means all rows were seen; a read error must
    // not pass for a short list.
    if (code != SQLITE_DONE) return FailReason();
    return tableExists ? CheckColumns() : std::string();
}

std::string PrefsDatabase::CheckColumns() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &raw, nullptr) != SQLITE_OK) {
        return FailReason();
    }
    Statement columns(raw, sqlite3_finalize);
    // Builds one line from name (1), type (2), primary key (5) and not-null (3). The table made by
    // Prepare gives "key TEXT PRIMARY KEY, value INTEGER NOT NULL", so the order of the appended
    // parts must match the strings compared below.
    std::string layout;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (!layout.empty()) layout += ", ";
        layout += ColumnText(columns.get(), 1) + " " + Upper(ColumnText(columns.get(), 2));
        if (sqlite3_column_int(columns.get(), 5) != 0) layout += " PRIMARY KEY";
        if (sqlite3_column_int(columns.get(), 3) != 0) layout += " NOT NULL";
    }
    if (code != SQLITE_DONE) return FailReason();
    // The key may also be declared NOT NULL: that only makes the file stricter.
    if (layout == "key TEXT PRIMARY KEY, value INTEGER NOT NULL" ||
        layout == "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL") {
        return {};
    }
    return "table 'prefs' has columns (" + Printable(layout) +
           ") instead of (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
}

// On failure `values` may hold only some of the rows, so callers pass a local map and move it out
// after success.
std::string PrefsDatabase::ReadRows(Values& values, std::string& dropped) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) {
        return FailReason();
    }
    Statement rows(raw, sqlite3_finalize);
    // A hand-edited or foreign row costs only itself; the line names a few and counts the rest.
    constexpr int kNamed = 5;
    int bad = 0;
    auto drop = [&](const std::string& why) {
        // Seven bad rows give five clauses joined by "; " and then "; and 2 more".
        if (++bad <= kNamed) dropped += (dropped.empty() ? "" : "; ") + why;
    };
    int code = SQLITE_OK;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // The type is asked before the text is fetched, since a conversion would leave it
        // undefined.
        const int keyType = sqlite3_column_type(rows.get(), 0);
        if (keyType != SQLITE_TEXT) {
            drop(std::string("a key is ") + TypeName(keyType) + ", not text");
            continue;
        }
        std::string key = ColumnText(rows.get(), 0);
        const int valueType = sqlite3_column_type(rows.get(), 1);
        // An INTEGER column does not force the type: SQLite turns the text '12' into 12 but stores
        // 'abc' or 1.5 as given.
        if (valueType != SQLITE_INTEGER) {
            drop("the value of '" + Printable(key) + "' is " + TypeName(valueType) + ", not an integer");
            continue;
        }
        // Read as 64 bits so that 2147483648 is seen and dropped; a 32-bit read would cut it to
        // another number.
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (value < INT_MIN || value > INT_MAX) {
            drop("the value of '" + Printable(key) + "' (" + std::to_string(value) +
                 ") does not fit in 32 bits");
            continue;
        }
        values.emplace(std::move(key), static_cast<int>(value));
    }
    if (bad > kNamed) dropped += "; and " + std::to_string(bad - kNamed) + " more";
    return code == SQLITE_DONE ? std::string() : FailReason();
}

// The condition repeats the tests of ReadRows in SQL. The two must change together, or rows
// already loaded could be deleted and rows named as dropped could stay.
void PrefsDatabase::DeleteBadRows() {
    // Left in place they would be named again at every start; a failure here only means that.
    Exec(
        "DELETE FROM prefs WHERE typeof(key) != 'text' OR typeof(value) != 'integer' OR "
        "value NOT BETWEEN -2147483648 AND 2147483647");
}

std::string PrefsDatabase::Prepare(bool tableExists) {
    // WAL with synchronous=NORMAL: a commit is in the OS once it returns, so it survives the
    // process being killed, without paying for a disk flush on every write.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return lastError_;
    // The table must exist before the statements below are prepared against it. IF NOT EXISTS
    // covers another process creating it after CheckSchema looked.
    if (!tableExists &&
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")) {
        return lastError_;
    }
    const char* upsert =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    const int flags = SQLITE_PREPARE_PERSISTENT;
    // If one of these fails, the statements already made are released by the Close that Check then
    // calls.
    if (sqlite3_prepare_v3(db_, upsert, -1, flags, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, flags, &delete_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, flags, &deleteAll_, nullptr) != SQLITE_OK) {
        return FailReason();
    }
    return {};
}

// Statements go first, because sqlite3_close_v2 keeps the connection alive until its last
// statement is finalized. Both calls accept null, so closing twice or after a failed open does no
// harm.
void PrefsDatabase::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsDatabase::FileHasMoved() const {
    int moved = 0;
    // If SQLite cannot tell, the file counts as not moved and the connection stays in use.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}

// `write` may run twice, so it must be repeatable and leave no transaction open: a checkpoint
// cannot run inside one. If the checkpoint fails, for instance because another connection is
// reading, the write is not repeated and the first reason stands.
template <class Write>
bool PrefsDatabase::WithRoomForLog(Write write) {
    if (write()) return true;
    if ((lastCode_ & 0xff) != SQLITE_FULL) return false;
    const std::string why = lastError_;
    const int code = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        lastError_ = why;
        return false;
    }
    return write();
}

bool PrefsDatabase::Upsert(std::string_view key, int value) {
    return WithRoomForLog([&] { return UpsertOnce(key, value); });
}

// Has no retry of its own because ReplaceAllOnce calls it inside a transaction, where the log
// cannot be folded in; the retry wraps the whole transaction instead.
bool PrefsDatabase::UpsertOnce(std::string_view key, int value) {
    if (!BindKey(upsert_, key)) return false;
    sqlite3_bind_int(upsert_, 2, value);
    return Run(upsert_);
}

bool PrefsDatabase::Delete(std::string_view key) {
    // Deleting an absent key also succeeds, since a DELETE that matches no row still ends in DONE.
    return WithRoomForLog([&] { return BindKey(delete_, key) && Run(delete_); });
}

bool PrefsDatabase::DeleteAll() {
    return WithRoomForLog([&] { return Run(deleteAll_); });
}

bool PrefsDatabase::ReplaceAll(const Values& values) {
    return WithRoomForLog([&] { return ReplaceAllOnce(values); });
}

bool PrefsDatabase::ReplaceAllOnce(const Values& values) {
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through the rows.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = Run(deleteAll_);
    for (auto it = values.begin(); ok && it != values.end(); ++it) ok = UpsertOnce(it->first, it->second);
    if (ok) ok = Exec("COMMIT");
    // Some errors, a full disk among them, can make SQLite roll back by itself; autocommit is then
    // on again and a second ROLLBACK would fail. A COMMIT that fails as busy leaves the
    // transaction open.
    if (!ok && sqlite3_get_autocommit(db_) == 0) {
        // A failing ROLLBACK would overwrite both fields, and WithRoomForLog needs the first code
        // to recognise a full disk.
        const std::string why = lastError_;
        const int code = lastCode_;
        Exec("ROLLBACK");
        lastError_ = why;
        lastCode_ = code;
    }
    return ok;
}

bool PrefsDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Failed();
}

bool PrefsDatabase::BindKey(sqlite3_stmt* statement, std::string_view key) {
    if (key.size() > static_cast<size_t>(INT_MAX)) {
        lastError_ = "key is too long";
        return false;
    }
    // A null pointer would bind SQL NULL, which the primary key does not keep unique.
    const char* text = key.data() ? key.data() : "";
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key's bytes must stay
    // valid until Run has stepped the statement. The explicit length means the view needs no
    // terminating zero.
    const int code = sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    return code == SQLITE_OK || Failed();
}

bool PrefsDatabase::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) Failed();
    // The reset comes after a failure too, because binding the next key to a statement that was
    // not reset is refused. The error is recorded before it, while it is still the connection's
    // latest.
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

// Call this straight after the failing SQLite call, before another call on the connection replaces
// its error.
std::string PrefsDatabase::FailReason() {
    Failed();
    return lastError_;
}

// The fixed false result lets callers write `ok || Failed()`. The message is copied at once
// because SQLite's own text lasts only until a later call.
bool PrefsDatabase::Failed() {
    lastCode_ = sqlite3_extended_errcode(db_);
    lastError_ = sqlite3_errmsg(db_);
    const int cause = sqlite3_system_errno(db_);
    if (HasSystemCause(lastCode_) && cause != 0) lastError_ += std::string(" (") + std::strerror(cause) + ")";
    return false;
}

}  // namespace engine

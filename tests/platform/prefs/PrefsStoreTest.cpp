/*
 * Checks that integers kept by PrefsStore read back, reach their SQLite file at once, and are
 * handled as promised when files are damaged, rows are bad, disks fail, files vanish or the
 * process is killed. A typical test prepares or harms the file behind the store's back, opens a
 * store, then looks at the values it gives, the lines sent to its error callback and what a second
 * open finds. Closing is itself a moment when pending changes are written, so tests reset the
 * store or leave its scope before they reopen. Suites that differ in their starting condition take
 * it from a table of cases.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/platform/prefs/FaultyDisk.h"
#include "tests/support/SaveFiles.h"

namespace fs = std::filesystem;
using engine::PrefsStore;

namespace {

using testing_support::RawExec;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Reads through a connection of its own, so it sees what was committed to the file, not what the
// store holds in memory. If the open, the SQL or the step fails, or no row comes back, the result
// keeps its starting text and the caller's comparison fails visibly.
std::string RawQuery(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The column text belongs to the statement and is gone after finalize, so it had to be copied
    // before this. The statement goes before the connection because sqlite3_close refuses while
    // one is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Repeatable noise: the same count and seed give the same bytes, so a test can build the expected
// content again instead of keeping it. The unsigned seed wraps on overflow by definition.
std::string RandomBytes(size_t count, unsigned seed) {
    std::string bytes(count, '\0');
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after very few
        // steps.
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Extracts the quoted file name that follows "moved it to " in an error line.
std::string AsideNameIn(const std::string& line) {
    // The marker includes the opening quote, so the name starts right behind it and runs to the
    // next quote. A line without the marker gives an empty name.
    const std::string marker = "moved it to '";
    const size_t start = line.find(marker);
    if (start == std::string::npos) return {};
    const size_t from = start + marker.size();
    return line.substr(from, line.find('\'', from) - from);
}

class TempDir {
  public:
    TempDir() {
        // mkdtemp overwrites the X's in place, so it needs a writable string and not a temporary
        // or a literal.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code form does not throw on a failed removal; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// In a burst of writes the store looks for a deleted file at most every 20 ms.
void WaitOutMovedCheckInterval() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// Gives each test a store path in a folder that does not exist yet, so a first Open() also has to
// create the folder. Error lines from every store opened here gather in errors_, which is why
// tests compare its total size across several opens.
class PrefsStoreFileTest : public testing::Test {
  protected:
    std::unique_ptr<PrefsStore> Open() {
        return PrefsStore::OpenFile(path_.string(),
                                    [this](const std::string& line) { errors_.push_back(line); });
    }

    TempDir dir_;
    // Built from dir_, and path_ from this, so the order of the declarations matters.
    fs::path folder_ = dir_.path() / "save";
    fs::path path_ = folder_ / "prefs.db";
    std::vector<std::string> errors_;
};

// Behaviour both kinds of store share.
class PrefsStoreSemanticsTest : public testing::TestWithParam<bool> {
  protected:
    // The parameter picks the kind: true opens a file, false a store in memory, for which errors_
    // stays empty because it gets no callback.
    std::unique_ptr<PrefsStore> Open() {
        if (!GetParam()) return PrefsStore::OpenMemory();
        return PrefsStore::OpenFile((dir_.path() / "prefs.db").string(),
                                    [this](const std::string& line) { errors_.push_back(line); });
    }

    TempDir dir_;
    std::vector<std::string> errors_;
};

TEST_P(PrefsStoreSemanticsTest, KeysAreCaseSensitiveAndAbsentKeysGiveTheDefault) {
    auto store = Open();
    store->SetInt("Level", 3);
    store->SetInt("level", -4);
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(store->GetInt("level"), -4);
    EXPECT_FALSE(store->HasKey("LEVEL"));
    EXPECT_EQ(store->GetInt("LEVEL"), 0);
    EXPECT_EQ(store->GetInt("LEVEL", 7), 7);
    EXPECT_EQ(store->GetInt("Level", 7), 3);
    EXPECT_TRUE(errors_.empty());
}

TEST_P(PrefsStoreSemanticsTest, DeleteKeyAndDeleteAll) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    // Deleting a key that was never set must be harmless and leave no error line.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    // The store has to stay usable after DeleteAll, not just be empty.
    store->SetInt("c", 3);
    EXPECT_EQ(store->GetInt("c"), 3);
    EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefsStoreSemanticsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_F(PrefsStoreFileTest, ValuesSurviveReopen) {
    // Three spellings of one word must stay three keys, the values reach both ends of int, and one
    // key holds UTF-8 bytes beyond ASCII.
    const std::vector<std::pair<std::string, int>> values = {
        {"Score", 120},    {"score", -5}, {"SCORE", 0},       {"min", INT_MIN},   {"max", INT_MAX},
        {"minus one", -1}, {"", 17},      {"caf\xc3\xa9", 8}, {"overwritten", 2},
    };
    {
        auto store = Open();
        store->SetInt("overwritten", 1);
        store->SetInt("deleted", 5);
        for (const auto& [key, value] : values) store->SetInt(key, value);
        store->DeleteKey("deleted");
    }
    auto store = Open();
    // The default 999 is none of the stored values, so a lost key cannot pass for a stored one;
    // with a default of 0 a lost "SCORE" would go unnoticed.
    for (const auto& [key, value] : values) EXPECT_EQ(store->GetInt(key, 999), value) << key;
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_FALSE(store->HasKey("Overwritten"));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(PrefsStoreFileTest, DeleteAllSurvivesReopen) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->DeleteAll();
        store->SetInt("c", 3);
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_F(PrefsStoreFileTest, EachWriteReachesTheFileAtOnceInWalMode) {
    auto store = Open();
    store->SetInt("coins", 41);
    store->SetInt("coins", 42);
    // The store is still open here and the query uses a second connection, so "42" proves that the
    // write was committed without waiting for a close.
    EXPECT_EQ(RawQuery(path_, "SELECT value FROM prefs WHERE key = 'coins'"), "42");
    store->DeleteKey("coins");
    EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM prefs"), "0");
    // WAL mode is recorded in the database file, so another connection reports it too.
    EXPECT_EQ(RawQuery(path_, "PRAGMA journal_mode"), "wal");
}

// One way to spoil the file before the store opens it. The name becomes part of the test name, so
// it may hold only letters, digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // expected in the error line
    // Also puts "-wal" and "-shm" files beside the database, to see that they move along with it.
    bool withSidecars;
};

class PrefsStoreDamageTest : public PrefsStoreFileTest, public testing::WithParamInterface<DamageCase> {};

// The store closes on return, and SQLite then folds its log into the main file. Without that the
// rows could still sit in the log, and cutting the main file would prove little.
void MakeRealStore(const fs::path& path, int rows) {
    auto store = PrefsStore::OpenFile(path.string(), [](const std::string&) {});
    for (int i = 0; i < rows; ++i) store->SetInt("a-long-key-to-fill-pages-" + std::to_string(i), i);
}

const char* const kPrefsTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

// The reasons are fragments searched for in the error line. The first two cases are rejected by
// SQLite itself; the last two are sound databases whose tables are not the store's, so the store
// has to compare the schema to notice them.
const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192, 7)); }, "file is not a database",
     true},
    {"TruncatedDatabase",
     [](const fs::path& p) {
         // Half of 2000 long-keyed rows' pages are cut off while the header still counts them,
         // which SQLite reports as malformed.
         MakeRealStore(p, 2000);
         fs::resize_file(p, fs::file_size(p) / 2);
     },
     "malformed", false},
    {"WrongColumns", [](const fs::path& p) { RawExec(p, "CREATE TABLE prefs(name TEXT, score REAL);"); },
     "instead of (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", false},
    {"UnrelatedTable",
     [](const fs::path& p) { RawExec(p, std::string(kPrefsTable) + "CREATE TABLE scores(x);"); },
     "unexpected table 'scores'", false},
};

TEST_P(PrefsStoreDamageTest, IsMovedAsideWithOneLineAndAFreshStoreWorks) {
    GetParam().make(path_);
    if (GetParam().withSidecars) {
        WriteBytes(path_.string() + "-wal", "old log");
        WriteBytes(path_.string() + "-shm", "old index");
    }
    // Read before Open(), because afterwards a fresh store lies at this path.
    const std::string original = ReadBytes(path_);

    auto store = Open();
    ASSERT_EQ(errors_.size(), 1u);
    const std::string& line = errors_[0];
    EXPECT_NE(line.find("'" + path_.string() + "' is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    const std::string aside = AsideNameIn(line);
    // A find from the end limited to position 0 tests for a prefix: the file keeps its folder and
    // full name and gains a suffix.
    EXPECT_EQ(aside.rfind(path_.string() + ".damaged-", 0), 0u) << line;
    EXPECT_EQ(ReadBytes(aside), original);
    // SQLite pairs sidecars with a database by name, so an old log left behind would sit next to
    // the fresh file. They must therefore take the new name of their database.
    if (GetParam().withSidecars) {
        EXPECT_EQ(ReadBytes(aside + "-wal"), "old log");
        EXPECT_TRUE(fs::exists(aside + "-shm"));
    }

    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("fresh", 5);
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("fresh"), 5);
    // Still the one line from the first open: the fresh store must not be judged damaged in its
    // turn.
    EXPECT_EQ(errors_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreDamageTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PrefsStoreFileTest, DamagedFilesMovedInTheSameSecondKeepTheirOwnNames) {
    WriteBytes(path_, RandomBytes(4096, 1));
    // The returned store is a temporary that closes at the end of the statement, so nothing holds
    // the file when the next line overwrites it.
    Open();
    WriteBytes(path_, RandomBytes(4096, 2));
    Open();
    ASSERT_EQ(errors_.size(), 2u);
    const std::string first = AsideNameIn(errors_[0]);
    const std::string second = AsideNameIn(errors_[1]);
    EXPECT_NE(first, second);
    // Comparing contents as well as names shows that the second move did not replace the first
    // file. The two seeds make the files differ.
    EXPECT_EQ(ReadBytes(first), RandomBytes(4096, 1));
    EXPECT_EQ(ReadBytes(second), RandomBytes(4096, 2));
}

// Rows another program or a hand edit left behind cost only themselves.
struct BadRowCase {
    const char* name;
    const char* row;     // VALUES(...) of the bad row
    const char* reason;  // expected in the error line
};

class PrefsStoreBadRowTest : public PrefsStoreFileTest, public testing::WithParamInterface<BadRowCase> {};

TEST_P(PrefsStoreBadRowTest, IsDroppedAndNamedWhileTheGoodRowsStay) {
    // For "TextValue" this ends in VALUES('cash', 900), ('level', 3), ('a', 'ten'); so one bad row
    // stands beside two good ones in a table with the right columns.
    RawExec(path_, std::string(kPrefsTable) + "INSERT INTO prefs VALUES('cash', 900), ('level', 3), " +
                       GetParam().row + ";");
    auto store = Open();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("'" + path_.string() + "' has rows"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(GetParam().reason), std::string::npos) << errors_[0];
    EXPECT_EQ(store->GetInt("cash"), 900);
    EXPECT_EQ(store->GetInt("level"), 3);
    // Bad rows must not get the treatment of a damaged file: nothing in the folder may have been
    // moved aside.
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }

    // A change and a reopen show that the cleaned file still takes writes and that the bad row was
    // removed from the file, not just skipped while reading.
    store->SetInt("level", 4);
    store.reset();
    store = Open();
    EXPECT_EQ(errors_.size(), 1u) << "the bad row is named once, then gone";
    EXPECT_EQ(store->GetInt("cash"), 900);
    EXPECT_EQ(store->GetInt("level"), 4);
}

// SQLite lets such rows in despite the declared types: an INTEGER column keeps 'ten' as text and
// 1.5 as real, and a TEXT primary key accepts null and blobs. 5000000000 is a valid SQLite integer
// but exceeds INT_MAX, 2147483647.
const BadRowCase kBadRows[] = {
    {"TextValue", "('a', 'ten')", "the value of 'a' is text, not an integer"},
    {"RealValue", "('a', 1.5)", "the value of 'a' is real, not an integer"},
    {"ValueBeyond32Bits", "('big', 5000000000)", "the value of 'big' (5000000000) does not fit in 32 bits"},
    {"NullKey", "(NULL, 1)", "a key is null, not text"},
    {"BlobKey", "(x'00ff', 1)", "a key is blob, not text"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreBadRowTest, testing::ValuesIn(kBadRows),
                         [](const auto& info) { return info.param.name; });

TEST_F(PrefsStoreFileTest, ManyBadRowsAreCountedOnOneLine) {
    std::string rows = "INSERT INTO prefs VALUES('cash', 900)";
    for (int i = 0; i < 12; ++i) rows += ", ('t" + std::to_string(i) + "', 'x')";
    RawExec(path_, std::string(kPrefsTable) + rows + ";");
    auto store = Open();
    ASSERT_EQ(errors_.size(), 1u);
    // Twelve bad rows with 7 left to the count means five are named, which keeps the line short
    // however many there are.
    EXPECT_NE(errors_[0].find("and 7 more"), std::string::npos) << errors_[0];
    EXPECT_EQ(store->GetInt("cash"), 900);
}

// A place where no database can be made. The make function builds the obstacle inside the given
// folder and returns the store path; inTheWay is relative to that same folder.
struct UnusablePathCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // returns the store path
    const char* inTheWay;                               // must be left where it is
};

class PrefsStoreUnusablePathTest : public testing::TestWithParam<UnusablePathCase> {};

TEST_P(PrefsStoreUnusablePathTest, FallsBackToMemoryWithOneLine) {
    TempDir dir;
    const fs::path path = GetParam().make(dir.path());
    std::vector<std::string> errors;
    auto store =
        PrefsStore::OpenFile(path.string(), [&](const std::string& line) { errors.push_back(line); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'" + path.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept in memory only"), std::string::npos) << errors[0];
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a"), 4);
    // Later changes must not repeat the complaint; the line at open covers them.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(fs::exists(dir.path() / GetParam().inTheWay));
}

// In the first case a plain file stands where the parent folder should be, in the second a folder
// that is not empty stands at the store path. Neither belongs to the store, so neither may be
// deleted or moved.
const UnusablePathCase kUnusablePaths[] = {
    {"FolderIsAFile",
     [](const fs::path& dir) {
         WriteBytes(dir / "save", "not a folder");
         return dir / "save" / "prefs.db";
     },
     "save"},
    {"PathIsAFolder",
     [](const fs::path& dir) {
         fs::create_directories(dir / "prefs.db" / "keep-me");
         return dir / "prefs.db";
     },
     "prefs.db/keep-me"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreUnusablePathTest, testing::ValuesIn(kUnusablePaths),
                         [](const auto& info) { return info.param.name; });

// Makes every write past the first byte of any file fail, as a full disk would.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // A write beyond the limit raises SIGXFSZ, which would kill the process by default.
        // Ignored, it lets the write fail with an error the store can see, so this has to be in
        // place before the limit is lowered.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction_);
        getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit limit = oldLimit_;
        // Lowers the soft limit alone. The hard limit stays, since an ordinary process could not
        // raise it again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order, so the signal is ignored for as long as the low limit holds.
        setrlimit(RLIMIT_FSIZE, &oldLimit_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
    }

  private:
    rlimit oldLimit_{};
    struct sigaction oldAction_ {};
};

TEST_F(PrefsStoreFileTest, FailedWritesAreReportedOnceKeptInMemoryAndSavedLater) {
    auto store = Open();
    store->SetInt("before", 1);
    {
        // The limit ends with this block. Inside it four changes fail, yet one line is expected,
        // and memory must end with a = 3, b = 2 and no "before".
        FileSizeLimit full(1);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("a", 3);
        store->DeleteKey("before");
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("'" + path_.string() + "' could not be written"), std::string::npos)
        << errors_[0];
    EXPECT_EQ(store->GetInt("a"), 3);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_FALSE(store->HasKey("before"));

    // The first change after the limit is gone, followed by a close. The reopened file must then
    // hold the earlier failed changes too, including the deletion, and not just "c".
    store->SetInt("c", 4);
    EXPECT_EQ(errors_.size(), 1u);
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("a"), 3);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(store->GetInt("c"), 4);
    EXPECT_FALSE(store->HasKey("before"));
    EXPECT_EQ(errors_.size(), 1u);
}

// A disk that cannot take writes says nothing about the save on it: the file stays where it is,
// its values are played on, and everything reaches it once it can be written, at the latest when
// the store closes.
struct DiskFaultCase {
    const char* name;
    std::function<void(testing_support::FaultyDisk&)> fault;
    bool valuesReadable;  // false: nothing could be read, so nothing may be written either
    const char* reason;   // expected in the line
};

class PrefsStoreDiskFaultTest : public PrefsStoreFileTest,
                                public testing::WithParamInterface<DiskFaultCase> {};

TEST_P(PrefsStoreDiskFaultTest, AtStartTheSaveStaysAndIsWrittenBackWhenTheDiskAllows) {
    {
        auto store = Open();
        store->SetInt("cash", 900);
        store->SetInt("level", 3);
    }
    ASSERT_TRUE(errors_.empty());
    const std::string before = ReadBytes(path_);

    // Declared before the store, so it is destroyed after it and the store never outlives the file
    // layer it was opened through.
    testing_support::FaultyDisk disk(folder_);
    GetParam().fault(disk);
    auto store = Open();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("'" + path_.string() + "'"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("left as it is"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(GetParam().reason), std::string::npos) << errors_[0];
    // Unreadable values give the plain default 0, although the file still holds 900.
    EXPECT_EQ(store->GetInt("cash"), GetParam().valuesReadable ? 900 : 0);
    store->SetInt("cash", 1200);
    store->SetInt("cash", 1300);
    EXPECT_EQ(store->GetInt("cash"), 1300);
    EXPECT_EQ(errors_.size(), 1u);
    // Neither the failed open nor the two changes may have touched the main file.
    EXPECT_EQ(ReadBytes(path_), before);

    // Lifts the faults whichever case set one, and does so before the reset, because closing is
    // the last chance to write.
    disk.fillUp(0);
    disk.freeSpace();
    disk.refuseNewFiles(false);
    disk.denyAccess(false);
    store.reset();
    store = Open();
    // If the file was read, the pending 1300 reaches it. If not, the store never knew what the
    // save held, so its values must not replace it and 900 stays. "level" was not changed and must
    // be 3 either way.
    EXPECT_EQ(store->GetInt("cash"), GetParam().valuesReadable ? 1300 : 900);
    EXPECT_EQ(store->GetInt("level"), 3);
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

// A closed WAL database normally has no "-wal" or "-shm" file, and writing needs them, so a folder
// that takes no new files stops writes although the main file can still be opened and read.
const DiskFaultCase kDiskFaults[] = {
    {"FullDisk", [](testing_support::FaultyDisk& d) { d.fillUp(0); }, true, "cannot be written now"},
    {"FolderTakesNoNewFiles", [](testing_support::FaultyDisk& d) { d.refuseNewFiles(true); }, true,
     "cannot be written now"},
    {"NoPermission", [](testing_support::FaultyDisk& d) { d.denyAccess(true); }, false,
     "kept in memory only"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreDiskFaultTest, testing::ValuesIn(kDiskFaults),
                         [](const auto& info) { return info.param.name; });

TEST_F(PrefsStoreFileTest, FullDiskAtStartWithoutChangesLeavesTheFileAndSaysNothingMoreAtClose) {
    {
        auto store = Open();
        store->SetInt("cash", 900);
    }
    const std::string before = ReadBytes(path_);
    testing_support::FaultyDisk disk(folder_);
    disk.fillUp(0);
    auto store = Open();
    EXPECT_EQ(store->GetInt("cash"), 900);
    store.reset();
    // The one line comes from the open. With no change pending, nothing is lost at close, so a
    // second line would be a false alarm.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(PrefsStoreFileTest, DiskFullMidGameKeepsChangesAndWritesThemAtCloseOnceThereIsRoom) {
    testing_support::FaultyDisk disk(folder_);
    auto store = Open();
    store->SetInt("cash", 100);
    disk.fillUp(0);
    store->SetInt("cash", 500);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("could not be written"), std::string::npos) << errors_[0];
    // No change follows the freeing of space, so the close itself has to write the 500.
    disk.freeSpace();
    store.reset();
    EXPECT_EQ(errors_.size(), 1u);
    store = Open();
    EXPECT_EQ(store->GetInt("cash"), 500);
}

TEST_F(PrefsStoreFileTest, DiskStillFullAtCloseSaysTheChangesAreLost) {
    testing_support::FaultyDisk disk(folder_);
    auto store = Open();
    store->SetInt("cash", 100);
    disk.fillUp(0);
    store->SetInt("cash", 500);
    store.reset();
    // The first line tells of the failed write, the second comes at close, when the value held in
    // memory can no longer be saved.
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[1].find("are lost"), std::string::npos) << errors_[1];
    disk.freeSpace();
    store = Open();
    // 100 was committed before the disk filled up; the failed write of 500 must not have harmed
    // it.
    EXPECT_EQ(store->GetInt("cash"), 100);
}

TEST_F(PrefsStoreFileTest, LogThatFillsTheDiskIsFoldedBackAndTheWritesGoOn) {
    // A settled save whose counters are rewritten over and over: each write adds to the log while
    // the file itself needs no new room.
    constexpr int kCounters = 100;
    auto key = [](int i) { return "kills-" + std::to_string(i); };
    {
        auto store = Open();
        for (int i = 0; i < kCounters; ++i) store->SetInt(key(i), 1000000);
    }
    testing_support::FaultyDisk disk(folder_);
    auto store = Open();
    // Room for a few writes' worth of log, far less than the writes below make.
    disk.fillUp(24 * 1024);
    // Makes 500 writes, each giving a key a new value. SQLite stores 1000000 and the highest
    // value, 1005099, in three bytes alike, so rows do not grow and the log is what uses up the
    // room. The writes can go on only if the log is folded back into the file and its space
    // reused.
    for (int round = 1; round <= 5; ++round) {
        for (int i = 0; i < kCounters; ++i) store->SetInt(key(i), 1000000 + round * 1000 + i);
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    store.reset();
    disk.freeSpace();
    store = Open();
    // The last round leaves 1000000 + 5 * 1000 + i, so key 7 must hold 1005007.
    for (int i = 0; i < kCounters; ++i) ASSERT_EQ(store->GetInt(key(i)), 1005000 + i) << i;
}

TEST_F(PrefsStoreFileTest, FileDeletedWhileOpenIsWrittenAgainWithEverything) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    // An open file can be removed on POSIX and stays writable without a name. Unless the store
    // looks at the path again, later writes would succeed and vanish at close.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_.string() + suffix);
    WaitOutMovedCheckInterval();

    store->SetInt("c", 3);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("was deleted or replaced"), std::string::npos) << errors_[0];
    store.reset();
    store = Open();
    // "a" and "b" were in the deleted file alone, so the rewritten one must be filled from the
    // values in memory.
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(store->GetInt("c"), 3);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(PrefsStoreFileTest, StoreThatCannotBeRecreatedKeepsTryingAndSavesWhenItCan) {
    auto store = Open();
    store->SetInt("a", 1);
    fs::remove_all(folder_);
    // A plain file under the folder's name keeps the store from making the folder again.
    WriteBytes(folder_, "a file where the folder was");
    WaitOutMovedCheckInterval();

    store->SetInt("b", 2);
    store->SetInt("c", 3);
    // Two lines for two changes: the loss and the failed attempt are each told once, and "c" adds
    // no third.
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[0].find("was deleted or replaced"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find("cannot be created"), std::string::npos) << errors_[1];
    EXPECT_NE(errors_[1].find("trying again on the next change"), std::string::npos) << errors_[1];
    EXPECT_EQ(store->GetInt("c"), 3);

    // With the obstacle gone, the next change must bring back folder, file and earlier values
    // without another line.
    fs::remove(folder_);
    store->SetInt("d", 4);
    EXPECT_EQ(errors_.size(), 2u);
    store.reset();
    store = Open();
    for (const auto& [key, value] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}) {
        EXPECT_EQ(store->GetInt(key), value) << key;
    }
}

// Sets or clears an environment variable for one test.
class EnvVar {
  public:
    // An empty optional unsets the variable. The old value is copied before the change, as setenv
    // may invalidate what getenv returned. The name is kept as a bare pointer, so it must outlive
    // the object; a literal does.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsStoreDefaultPathTest, UsesAbsoluteXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // A trailing slash must not be doubled, and a relative XDG_DATA_HOME is ignored in favour of
    // HOME, as the XDG rules ask.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/ironshift/prefs.db"},
        {"/data/xdg/", "/data/xdg/ironshift/prefs.db"},
        {"relative/xdg", "/home/tester/.local/share/ironshift/prefs.db"},
        {"", "/home/tester/.local/share/ironshift/prefs.db"},
        {std::nullopt, "/home/tester/.local/share/ironshift/prefs.db"},
    };
    EnvVar home("HOME", "/home/tester");
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PrefsStore::DefaultPath(), c.expected) << c.xdg.value_or("(unset)");
    }
}

// Built with += : "k" + std::to_string(i) trips a false -Wrestrict in g++ 12.
std::string KeyFor(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// The child writes k<i> = i and counter = i, then tells the parent i. It stops only when killed.
[[noreturn]] void RunWriter(const std::string& path, int ackFd) {
    // Any error line ends the loop, so a store that fell back to memory cannot go on
    // acknowledging.
    bool failed = false;
    auto store = PrefsStore::OpenFile(path, [&](const std::string&) { failed = true; });
    // Resumes behind the last counter in the file, so numbers run on from round to round. A k<i>
    // whose counter was not written before the kill is simply written again with the same value.
    for (int i = store->GetInt("counter", -1) + 1; !failed; ++i) {
        store->SetInt(KeyFor(i), i);
        store->SetInt("counter", i);
        // Sent after both writes have returned, so a number in the pipe is a promise that they are
        // in the file.
        if (failed || write(ackFd, &i, sizeof i) != sizeof i) break;
    }
    // Leaves without running exit handlers or flushing buffers that the fork copied from the test
    // process.
    _exit(3);
}

// Reads acknowledgements until `wanted` arrived (or the child is gone); returns the last one.
int ReadAcks(int fd, int wanted, int last) {
    // With no acknowledgement read, the given last value comes back unchanged. The read ends at
    // end of file, once no process holds the write end any more.
    int value = 0;
    for (int n = 0; n < wanted && read(fd, &value, sizeof value) == sizeof value; ++n) last = value;
    return last;
}

TEST_F(PrefsStoreFileTest, AcknowledgedWritesSurviveSigkill) {
    // -1 means nothing acknowledged yet. The value carries over between rounds, so later rounds
    // check the keys of earlier ones again.
    int acked = -1;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path_.string(), fds[1]);
        }
        // If the parent kept its write end, the read after the kill would never see end of file
        // and would wait forever.
        close(fds[1]);
        // Some rounds kill the child while it opens the store, the others mid-stream.
        if (round % 4 == 0) {
            // Round 4 sleeps 1588 microseconds and round 8 sleeps 176, which spreads the kills
            // over different moments of opening.
            usleep(static_cast<useconds_t>((round * 397) % 3000));
        } else {
            // Waits for 38 acknowledgements in round 1 and 36 in round 5, so the kill falls at
            // varying points of the stream.
            acked = ReadAcks(fds[0], 1 + (round * 37) % 150, acked);
        }
        kill(child, SIGKILL);
        // Drains what the child had sent before it died; those numbers were promised too and count
        // in the check below.
        acked = ReadAcks(fds[0], INT_MAX, acked);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // A writer that hit an error leaves with status 3, so this tells a real kill from a store
        // failure.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer stopped by itself in round " << round;

        // Closed at the end of the round, before the next fork, because a SQLite connection must
        // not be carried into a child process.
        auto store = Open();
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        for (int i = 0; i <= acked; ++i) {
            ASSERT_EQ(store->GetInt(KeyFor(i), -1), i) << "round " << round;
        }
        // May be larger than acked: the child can be killed after a write but before its
        // acknowledgement.
        ASSERT_GE(store->GetInt("counter", -1), acked) << "round " << round;
    }
    // Guards against a run in which hardly anything was acknowledged and the checks above had
    // little to test.
    EXPECT_GT(acked, 100);
}

}  // namespace

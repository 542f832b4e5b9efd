/*
 * Puts a layer between SQLite and its default file system (VFS) that can make one folder act full,
 * refuse new files or deny access. The constructor copies the real VFS, swaps in Open, Delete and
 * Access, and registers the copy as the default, so connections opened afterwards go through it.
 * Open wraps each file in a ShimFile whose methods pass calls on to the real file; Write and
 * ShmMap first check the space limit. The switches live in one global State, read at each call, so
 * they also affect files already open. Connections made through the layer must be closed before
 * the FaultyDisk goes, because it owns the VFS they use.
 */
#include "tests/platform/prefs/FaultyDisk.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path folder;
    // Counts the folder's total, not what is left; empty means no limit.
    std::optional<std::uintmax_t> limit;  // most bytes the folder may hold
    bool refuseNew = false;
    bool deny = false;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs shim{};
};

// Set exactly while a FaultyDisk exists. SQLite's callbacks are plain functions, so they reach the
// switches through this.
State* g_state = nullptr;

struct ShimFile {
    // Must stay the first member: SQLite holds the file as a sqlite3_file pointer, and Shim and
    // Real cast it back.
    sqlite3_file base;
    sqlite3_file* real;
    bool inFolder;
    char name[512];  // the main file's name, for its -shm beside it
};

sqlite3_io_methods g_methods{};

// Measured afresh on each call, so deleting or truncating files makes room again. Only regular
// files directly in the folder count, and a folder that cannot be opened gives 0.
std::uintmax_t BytesIn(const fs::path& folder) {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec)) total += entry.file_size(ec);
    }
    return total;
}

bool InFolder(const char* name) {
    if (!name || !g_state) return false;
    // The slash keeps a sibling out: for folder /tmp/prefs, /tmp/prefs2/a.db does not match.
    const std::string folder = g_state->folder.string() + "/";
    return std::strncmp(name, folder.c_str(), folder.size()) == 0;
}

// True when growing the folder by `growth` bytes would pass the limit.
bool NoRoomFor(std::uintmax_t growth) {
    // Reaching the limit exactly is allowed: with a limit of 10000 and 8000 bytes held, growth of
    // 2000 fits and 2001 does not.
    return g_state->limit && BytesIn(g_state->folder) + growth > *g_state->limit;
}

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }
ShimFile* Shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (Shim(f)->inFolder && g_state->limit) {
        sqlite3_int64 size = 0;
        Real(f)->pMethods->xFileSize(Real(f), &size);
        const sqlite3_int64 end = offset + amount;
        // Only bytes past the present end count as growth. In a 4096-byte file, writing 4096 bytes
        // at offset 0 always goes through, while the same write at offset 4096 needs 4096 more.
        // The check comes before the real write, so a refused write leaves nothing behind.
        if (end > size && NoRoomFor(static_cast<std::uintmax_t>(end - size))) return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    // Without extend SQLite only asks for memory that is already there, so nothing can grow.
    if (Shim(f)->inFolder && extend && g_state->limit) {
        std::error_code ec;
        std::uintmax_t have = fs::file_size(std::string(Shim(f)->name) + "-shm", ec);
        // A -shm file that does not exist yet counts as empty; on error file_size returns the
        // largest value, which would hide the growth.
        if (ec) have = 0;
        // Regions count from 0, so region 1 of 32768 bytes needs a file of 65536; if 32768 exist,
        // the growth is 32768.
        const auto needed = static_cast<std::uintmax_t>(page + 1) * static_cast<std::uintmax_t>(pageSize);
        if (needed > have && NoRoomFor(needed - have)) return SQLITE_IOERR_SHMSIZE;
    }
    return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    ShimFile* shim = Shim(file);
    // SQLite closes a file after a failed open only if pMethods is set, so the early returns below
    // must leave it null.
    shim->base.pMethods = nullptr;
    // The real file's storage follows the shim in the same block, which is why the constructor
    // adds both sizes into szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->inFolder = InFolder(name);
    shim->name[0] = '\0';
    if (name) std::snprintf(shim->name, sizeof shim->name, "%s", name);
    if (shim->inFolder && g_state->deny) return SQLITE_CANTOPEN;
    std::error_code ec;
    // Files that already exist still open; denied access above stops those too.
    if (shim->inFolder && g_state->refuseNew && !fs::exists(name, ec)) return SQLITE_CANTOPEN;
    sqlite3_vfs* real = g_state->real;
    const int code = real->xOpen(real, name, shim->real, flags, outFlags);
    // Follows the real file even when the open failed: if it set its methods it still needs
    // closing, and that has to go through Close.
    if (shim->real->pMethods) {
        // SQLite reads the version to learn which methods it may call, so the shim must not claim
        // shared memory or fetch calls that the real file lacks.
        g_methods.iVersion = shim->real->pMethods->iVersion;
        shim->base.pMethods = &g_methods;
    }
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // Refusing new files blocks deletion as well, as a folder without write permission does.
    if (InFolder(name) && (g_state->deny || g_state->refuseNew)) return SQLITE_IOERR_DELETE;
    return g_state->real->xDelete(g_state->real, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    // Denied files are reported as absent, with a success code, rather than as an error.
    if (InFolder(name) && g_state->deny) {
        *out = 0;
        return SQLITE_OK;
    }
    return g_state->real->xAccess(g_state->real, name, flags, out);
}

}  // namespace

FaultyDisk::FaultyDisk(fs::path folder) {
    if (g_state) throw std::logic_error("one FaultyDisk at a time");
    g_state = new State();
    // SQLite hands the layer full paths with links resolved.
    g_state->folder = fs::weakly_canonical(fs::absolute(folder));
    g_state->real = sqlite3_vfs_find(nullptr);
    // Everything not replaced below, such as time and randomness, keeps the real functions.
    g_state->shim = *g_state->real;
    g_state->shim.zName = "faulty-disk";
    g_state->shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_state->real->szOsFile;
    g_state->shim.xOpen = Open;
    g_state->shim.xDelete = Delete;
    g_state->shim.xAccess = Access;
    g_methods = sqlite3_io_methods{3,
                                   Close,
                                   Read,
                                   Write,
                                   Truncate,
                                   Sync,
                                   FileSize,
                                   Lock,
                                   Unlock,
                                   CheckReservedLock,
                                   FileControl,
                                   SectorSize,
                                   DeviceCharacteristics,
                                   ShmMap,
                                   ShmLock,
                                   ShmBarrier,
                                   ShmUnmap,
                                   Fetch,
                                   Unfetch};
    // The 1 makes it the default, so code that opens a database without naming a VFS gets this
    // layer.
    sqlite3_vfs_register(&g_state->shim, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&g_state->shim);
    // Put the real layer back in front, as it was.
    sqlite3_vfs_register(g_state->real, 1);
    // Only after unregistering, since the registered VFS is a member of this State.
    delete g_state;
    g_state = nullptr;
}

// The limit is fixed at this moment: 5000 bytes held and a room of 1000 give 6000, and a room of 0
// stops all growth.
void FaultyDisk::fillUp(std::uintmax_t room) { g_state->limit = BytesIn(g_state->folder) + room; }
void FaultyDisk::freeSpace() { g_state->limit.reset(); }
void FaultyDisk::refuseNewFiles(bool refuse) { g_state->refuseNew = refuse; }
void FaultyDisk::denyAccess(bool deny) { g_state->deny = deny; }
std::uintmax_t FaultyDisk::folderBytes() const { return BytesIn(g_state->folder); }

}  // namespace testing_support

/*
 * Wraps SQLite's default VFS so that, after a set number of writes to the main database file,
 * every later write, truncate, sync and delete fails. open builds a File header at the start of
 * each block that SQLite allocates, and the default VFS's own file sits right after it. kMethods
 * forwards every call through that header to the inner file. The constructor copies the default
 * VFS, replaces xOpen and xDelete, and registers the copy under a unique name. pAppData points
 * back to the object, so it has to outlive any connection opened on it.
 */
#include "tests/server/CrashingVfs.h"

#include <atomic>
#include <new>

namespace qbtest {

namespace {

// Gives each instance its own registered name, for example "qbtest-crashing-2" for the second. The
// counter is atomic, so concurrent constructions still get distinct names.
std::atomic<int> vfsCount{0};

}  // namespace

// A file of the crashing system: the real file follows it in the same block.
struct CrashingVfs::File {
    // base must stay the first member, so the sqlite3_file* that SQLite passes back can be cast to
    // File*.
    sqlite3_file base;
    sqlite3_file* real;
    CrashingVfs* owner;
    // Only writes to the main database file count against the budget.
    bool isDatabase;

    static File* of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* inner(sqlite3_file* file) { return of(file)->real; }
    bool stopped() const { return owner->crashed(); }

    static const sqlite3_io_methods kMethods;
};

// Version 1 stops SQLite from calling the shared-memory and mapping members, which is why the
// trailing entries are null.
const sqlite3_io_methods CrashingVfs::File::kMethods = {
    1,  // no shared memory nor memory mapping: a rollback journal only
    [](sqlite3_file* file) {
        auto* real = File::inner(file);
        // The inner file is closed only if it has methods. Closing is not blocked by the crash.
        int closed = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
        return closed;
    },
    [](sqlite3_file* file, void* data, int amount, sqlite3_int64 at) {
        // Reads are never failed by the crash.
        return File::inner(file)->pMethods->xRead(File::inner(file), data, amount, at);
    },
    [](sqlite3_file* file, const void* data, int amount, sqlite3_int64 at) {
        auto* self = File::of(file);
        // The count goes down before the check. With writes = 2, the third database write takes
        // writesLeft_ to −1 and fails, so exactly `writes` writes reach the file. Journal writes
        // don't count, but they fail once crashed.
        if (self->isDatabase) --self->owner->writesLeft_;
        if (self->stopped()) return SQLITE_IOERR_WRITE;
        return self->real->pMethods->xWrite(self->real, data, amount, at);
    },
    [](sqlite3_file* file, sqlite3_int64 size) {
        if (File::of(file)->stopped()) return SQLITE_IOERR_TRUNCATE;
        return File::inner(file)->pMethods->xTruncate(File::inner(file), size);
    },
    [](sqlite3_file* file, int flags) {
        if (File::of(file)->stopped()) return SQLITE_IOERR_FSYNC;
        return File::inner(file)->pMethods->xSync(File::inner(file), flags);
    },
    [](sqlite3_file* file, sqlite3_int64* size) {
        return File::inner(file)->pMethods->xFileSize(File::inner(file), size);
    },
    [](sqlite3_file* file, int lock) { return File::inner(file)->pMethods->xLock(File::inner(file), lock); },
    [](sqlite3_file* file, int lock) {
        return File::inner(file)->pMethods->xUnlock(File::inner(file), lock);
    },
    [](sqlite3_file* file, int* held) {
        return File::inner(file)->pMethods->xCheckReservedLock(File::inner(file), held);
    },
    [](sqlite3_file* file, int op, void* argument) {
        return File::inner(file)->pMethods->xFileControl(File::inner(file), op, argument);
    },
    [](sqlite3_file* file) { return File::inner(file)->pMethods->xSectorSize(File::inner(file)); },
    [](sqlite3_file* file) { return File::inner(file)->pMethods->xDeviceCharacteristics(File::inner(file)); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Only connections that name this VFS use it, because registration passes 0 and does not make it
// the default.
CrashingVfs::CrashingVfs(int writes)
    : name_("qbtest-crashing-" + std::to_string(++vfsCount)),
      real_(sqlite3_vfs_find(nullptr)),
      writesLeft_(writes) {
    // Copying the default VFS makes every member not replaced below pass straight through.
    vfs_ = *real_;
    vfs_.iVersion = 1;
    // SQLite allocates this many bytes per open file: the File header followed by the inner file.
    vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    vfs_.zName = name_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = &CrashingVfs::open;
    vfs_.xDelete = &CrashingVfs::remove;
    sqlite3_vfs_register(&vfs_, 0);
}

CrashingVfs::~CrashingVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

// The File is built in SQLite's block with placement new. Its real pointer is sizeof(File) bytes
// further in, matching szOsFile.
int CrashingVfs::open(sqlite3_vfs* vfs, const char* path, sqlite3_file* file, int flags, int* outFlags) {
    auto* owner = static_cast<CrashingVfs*>(vfs->pAppData);
    auto* self =
        new (file) File{{},
                        reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File)),
                        owner,
                        (flags & SQLITE_OPEN_MAIN_DB) != 0};
    int opened = owner->real_->xOpen(owner->real_, path, self->real, flags, outFlags);
    // On failure the methods stay null, so SQLite does not close this file through kMethods.
    self->base.pMethods = opened == SQLITE_OK ? &File::kMethods : nullptr;
    return opened;
}

int CrashingVfs::remove(sqlite3_vfs* vfs, const char* path, int syncFolder) {
    auto* owner = static_cast<CrashingVfs*>(vfs->pAppData);
    // After the crash, deleting fails, so a journal that SQLite tries to remove stays on disk.
    if (owner->crashed()) return SQLITE_IOERR_DELETE;
    return owner->real_->xDelete(owner->real_, path, syncFolder);
}

}  // namespace qbtest

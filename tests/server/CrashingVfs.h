#pragma once

#include <string>

#include <sqlite3.h>

namespace qbtest {

// A file system for SQLite that stops, as a process killed in the middle of a change does, once the
// database file has taken `writes` page writes: every later write, truncation and removal fails
// without touching the disk, so the files are left as a kill at that moment leaves them (the journal
// whole and synced, the first `writes` pages of the change written into the file). Open a connection
// on it with sqlite3_open_v2(..., name()).
class CrashingVfs {
public:
    explicit CrashingVfs(int writes);
    ~CrashingVfs();
    CrashingVfs(const CrashingVfs&) = delete;
    CrashingVfs& operator=(const CrashingVfs&) = delete;

    const char* name() const { return name_.c_str(); }
    bool crashed() const { return writesLeft_ < 0; }

private:
    struct File;
    static int open(sqlite3_vfs* vfs, const char* path, sqlite3_file* file, int flags, int* outFlags);
    static int remove(sqlite3_vfs* vfs, const char* path, int syncFolder);

    std::string name_;
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_;
    int writesLeft_;
};

}  // namespace qbtest

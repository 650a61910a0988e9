#pragma once
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "store/Storage.h"

// Test seams on the app's two ways to the disk: an SQLite file system (VFS)
// installed as the default, and picture file operations handed to Storage.
// Both can fail an operation, and both record what they do into one DiskLog,
// from which a power cut at any point can be replayed.
namespace storage_test {

// Every change to the disk in order, with the syncs that make changes durable.
class DiskLog {
public:
    struct Op {
        enum Kind { Create, Write, Truncate, Sync, Rename, Remove, SyncFolder, Mark } kind;
        std::string path, to;  // full paths; `to` for a rename, the text of a mark
        std::int64_t offset = 0;
        std::string data;
    };

    void add(Op op);
    // A point the test notes: a save reported done.
    void mark(const std::string& text);
    std::size_t size() const;
    std::vector<Op> ops() const;

    // What survives a power cut after the first `cut` operations: every name
    // change not yet made durable by a sync of its folder is undone, and every
    // write or truncation not yet synced is lost (seed 0) or, for another seed,
    // each kept or lost at random, in order. The files of `folder` are written
    // into `out` by their names. Returns the marks made before the cut.
    std::vector<std::string> replay(std::size_t cut, const std::string& folder, const std::string& out,
                                    std::uint32_t seed = 0) const;

private:
    mutable std::mutex _mutex;
    std::vector<Op> _ops;
};

// Picture writes through the real system calls, recorded; the n-th operation
// (0 the next one) of the kinds armed fails with `error`.
class RecordingOps : public FileOps {
public:
    explicit RecordingOps(DiskLog* log = nullptr) : _log(log) {}
    enum Step { CREATE = 1, WRITE = 2, SYNC = 4, CLOSE = 8, RENAME = 16, SYNC_FOLDER = 32, ANY = 63 };
    // Fails the n-th operation of the steps given, then every later one while `sticky`.
    void failAt(int steps, int n, int error, bool sticky = false);
    // A write of more than `bytes` writes only that many (a short write); the next one fails with ENOSPC.
    void shortWriteAt(long bytes) { _shortWrite = bytes; }
    void heal() { _steps = 0, _shortWrite = -1; }
    int failures() const { return _failures; }

    int create(const std::string& path) override;
    long write(int fd, const char* data, std::size_t size) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int renameNoReplace(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int syncFolder(const std::string& folder) override;

private:
    bool failing(Step step);

    DiskLog* _log;
    int _steps = 0, _countdown = 0, _error = 0;
    bool _sticky = false;
    long _shortWrite = -1;
    int _failures = 0;
    std::map<int, std::pair<std::string, std::int64_t>> _open;  // descriptor -> path, offset
};

// An SQLite VFS over the system's, made the default while it lives: records
// into the log when given, and can fail writes and syncs as a full disk does.
class RecordingVfs {
public:
    explicit RecordingVfs(DiskLog* log = nullptr);
    ~RecordingVfs();
    RecordingVfs(const RecordingVfs&) = delete;
    RecordingVfs& operator=(const RecordingVfs&) = delete;

    // Every write from now on fails with SQLITE_FULL, until heal().
    void failWrites() { failingWrites = true; }
    // After the next `n` writes have gone through, every write that would make a
    // file larger fails with SQLITE_FULL, as on a full device (writes within a
    // file's size, as a rollback makes, still go through), until heal().
    void failWritesAfter(int n) { writesLeft = n; }
    void heal() { failingWrites = false, full = false, writesLeft = -1; }
    // Called before every change to the disk (write, truncation, sync, removal).
    std::function<void()> beforeChange;

    DiskLog* log;
    std::atomic<bool> failingWrites{false};
    std::atomic<int> writesLeft{-1};
    std::atomic<bool> full{false};
    std::atomic<int> failures{0};
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
};

}  // namespace storage_test

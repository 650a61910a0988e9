/*
 * Keeps an ordered log of disk changes and rebuilds from it what a power cut would leave. Two
 * wrappers feed the log, one around picture file calls and one around SQLite's file system; each
 * passes calls on to the real system and logs a change only once it has succeeded, so a failed
 * step counts for nothing in a replay. The replay plays the first operations in memory, holding
 * what the program sees apart from what syncs have secured. SQLite's callbacks reach their wrapper
 * through one file-wide pointer, so only one such wrapper can be in use at a time.
 */
#include "store/FaultyDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include <unistd.h>

namespace storage_test {

// ---- DiskLog ---------------------------------------------------------------------

void DiskLog::add(Op op) {
    // The replay matches files and folders by comparing strings, so "a/./b//c" has to become
    // "a/b/c" here. This works on the text alone, so it also holds for files that are already
    // renamed or removed.
    auto normal = [](const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); };
    if (op.kind != Op::Mark) {
        op.path = normal(op.path);
        // Only for a rename is `to` a path; in a mark it is free text and must stay as given.
        if (op.kind == Op::Rename) op.to = normal(op.to);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _ops.push_back(std::move(op));
}

void DiskLog::mark(const std::string& text) { add({Op::Mark, {}, text, 0, {}}); }

std::size_t DiskLog::size() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _ops.size();
}

std::vector<DiskLog::Op> DiskLog::ops() const {
    // Handing out a copy lets a replay work on a fixed list while other threads go on adding.
    std::lock_guard<std::mutex> lock(_mutex);
    return _ops;
}

std::vector<std::string> DiskLog::replay(std::size_t cut, const std::string& folder, const std::string& out,
                                         std::uint32_t seed) const {
    // Content is kept apart from names, as in a real file system: a rename moves a name only, and
    // a removed file stays in the list because a durable name may still lead to it.
    struct Inode {
        std::string live, durable;
        // The pointers lead into the local copy `ops`, which must stay unchanged until the replay
        // ends.
        std::vector<const Op*> pending;  // writes and truncations since the last sync
    };
    auto apply = [](std::string& content, const Op& op) {
        if (op.kind == Op::Truncate) {
            // A truncation can also lengthen: "abc" cut to 1 is "a", set to 5 it is "abc" and two
            // zero bytes.
            content.resize(std::size_t(op.offset), '\0');
            return;
        }
        const std::size_t end = std::size_t(op.offset) + op.data.size();
        // A write beyond the end leaves a gap of zeros: 2 bytes at offset 5 of "abc" give 7 bytes,
        // with bytes 3 and 4 zero.
        if (content.size() < end) content.resize(end, '\0');
        content.replace(std::size_t(op.offset), op.data.size(), op.data);
    };
    std::vector<Inode> inodes;
    // `live` follows each name change at once, `durable` only at a sync of the folder.
    std::map<std::string, std::size_t> live, durable;  // names -> inodes
    std::vector<std::string> marks;
    const auto ops = this->ops();
    auto parentOf = [](const std::string& path) { return std::filesystem::path(path).parent_path().string(); };
    for (std::size_t i = 0; i < cut && i < ops.size(); ++i) {
        const Op& op = ops[i];
        switch (op.kind) {
            case Op::Create:
                // A second create of a live name keeps its content. After a removal the name gets
                // a new inode, while the durable name may still lead to the old one.
                if (!live.count(op.path)) {
                    inodes.push_back({});
                    live[op.path] = inodes.size() - 1;
                }
                break;
            case Op::Write:
            case Op::Truncate:
                if (!live.count(op.path)) break;
                apply(inodes[live[op.path]].live, op);
                inodes[live[op.path]].pending.push_back(&op);
                break;
            case Op::Sync:
                if (!live.count(op.path)) break;
                // This secures the content alone. A new file synced without a later sync of its
                // folder is still missing after the cut.
                inodes[live[op.path]].durable = inodes[live[op.path]].live;
                inodes[live[op.path]].pending.clear();
                break;
            case Op::Rename:
                if (live.count(op.path)) {
                    // An inode that `to` named before loses its live name here, but comes back
                    // after a cut if its folder was not synced since.
                    live[op.to] = live[op.path];
                    live.erase(op.path);
                }
                break;
            case Op::Remove:
                live.erase(op.path);
                break;
            case Op::SyncFolder: {
                // The folder's durable names are dropped before the live ones are copied, so that
                // removed and renamed names disappear too. Names in other folders keep their
                // state.
                for (auto it = durable.begin(); it != durable.end();)
                    it = parentOf(it->first) == op.path ? durable.erase(it) : std::next(it);
                for (const auto& [name, inode] : live)
                    if (parentOf(name) == op.path) durable[name] = inode;
                break;
            }
            case Op::Mark:
                marks.push_back(op.to);
                break;
        }
    }
    // The same seed gives the same choices, so a failing case can be repeated. With "AAAA" durable
    // and two operations pending, "BB" at 0 and a truncation to 2, the results can be "AAAA",
    // "BBAA", "AA" or "BB".
    std::mt19937 random(seed);
    if (seed)
        for (auto& inode : inodes)
            for (const Op* op : inode.pending)
                if (random() % 2) apply(inode.durable, *op);
    QDir().mkpath(QString::fromStdString(out));
    for (const auto& [name, inode] : durable) {
        // `folder` is compared as given, so it must be in the normal form of the logged paths,
        // without a slash at its end.
        if (parentOf(name) != folder) continue;
        QFile f(QString::fromStdString(out + "/" + std::filesystem::path(name).filename().string()));
        if (!f.open(QIODevice::WriteOnly)) continue;
        f.write(inodes[inode].durable.data(), qint64(inodes[inode].durable.size()));
    }
    return marks;
}

// ---- RecordingOps ------------------------------------------------------------------

void RecordingOps::failAt(int steps, int n, int error, bool sticky) {
    // The armed kinds share one countdown: with WRITE and SYNC armed and n = 2, a write and a sync
    // pass and the next of either fails.
    _steps = steps, _countdown = n, _error = error, _sticky = sticky;
}

bool RecordingOps::failing(Step step) {
    if (!(_steps & step)) return false;
    if (_countdown > 0) {
        --_countdown;
        return false;
    }
    // Clearing the steps ends a single failure. When sticky, they stay armed with the countdown at
    // 0, so later calls of these kinds fail as well.
    if (!_sticky) _steps = 0;
    ++_failures;
    errno = _error;
    return true;
}

int RecordingOps::create(const std::string& path) {
    if (failing(CREATE)) return -1;
    const int fd = FileOps::create(path);
    if (fd >= 0) {
        // The log needs absolute offsets, but a write names only its descriptor, so the position
        // is counted here from 0. System descriptor numbers are reused, so an entry must start
        // afresh.
        _open[fd] = {path, 0};
        if (_log) _log->add({DiskLog::Op::Create, path, {}, 0, {}});
    }
    return fd;
}

long RecordingOps::write(int fd, const char* data, std::size_t size) {
    if (failing(WRITE)) return -1;
    // -1 means off and 0 means full. After shortWriteAt(100), a write of 300 stores 100 bytes and
    // drops the limit to 0; later writes then fail until heal(). A write of 100 or less leaves the
    // limit as it is.
    if (_shortWrite == 0) {
        errno = ENOSPC;
        ++_failures;
        return -1;
    }
    if (_shortWrite > 0 && long(size) > _shortWrite) {
        size = std::size_t(_shortWrite);
        _shortWrite = 0;
    }
    const long n = FileOps::write(fd, data, size);
    if (n > 0) {
        auto& [path, offset] = _open[fd];
        // Logs the `n` bytes really written, which can be fewer than asked for.
        if (_log) _log->add({DiskLog::Op::Write, path, {}, offset, std::string(data, std::size_t(n))});
        offset += n;
    }
    return n;
}

int RecordingOps::sync(int fd) {
    if (failing(SYNC)) return -1;
    const int rc = FileOps::sync(fd);
    if (rc == 0 && _log) _log->add({DiskLog::Op::Sync, _open[fd].first, {}, 0, {}});
    return rc;
}

int RecordingOps::close(int fd) {
    const bool fail = failing(CLOSE);
    const int rc = FileOps::close(fd);  // closed either way, as close(2) does
    _open.erase(fd);
    if (fail) {
        // The real close may have changed errno, so the injected error is set again just before
        // returning.
        errno = _error;
        return -1;
    }
    return rc;
}

int RecordingOps::rename(const std::string& from, const std::string& to) {
    if (failing(RENAME)) return -1;
    const int rc = FileOps::rename(from, to);
    if (rc == 0 && _log) _log->add({DiskLog::Op::Rename, from, to, 0, {}});
    return rc;
}

int RecordingOps::renameNoReplace(const std::string& from, const std::string& to) {
    // Shares its step and its kind in the log with the plain rename, so a test need not know which
    // of the two is called.
    if (failing(RENAME)) return -1;
    const int rc = FileOps::renameNoReplace(from, to);
    if (rc == 0 && _log) _log->add({DiskLog::Op::Rename, from, to, 0, {}});
    return rc;
}

int RecordingOps::remove(const std::string& path) {
    // No step arms a removal, so cleaning up after an injected failure still reaches the real
    // call.
    const int rc = FileOps::remove(path);
    if (rc == 0 && _log) _log->add({DiskLog::Op::Remove, path, {}, 0, {}});
    return rc;
}

int RecordingOps::syncFolder(const std::string& folder) {
    if (failing(SYNC_FOLDER)) return -1;
    const int rc = FileOps::syncFolder(folder);
    // The folder is made absolute because the replay compares it with the parent of each file's
    // path.
    if (rc == 0 && _log)
        _log->add({DiskLog::Op::SyncFolder, QFileInfo(QString::fromStdString(folder)).absoluteFilePath().toStdString(),
                   {}, 0, {}});
    return rc;
}

// ---- RecordingVfs --------------------------------------------------------------------

namespace {

// The callbacks dereference this, so connections have to be closed before the wrapper is
// destroyed.
RecordingVfs* current = nullptr;

// SQLite allocates this block and passes it as an sqlite3_file, so `base` must stay the first
// member for the cast to hold. `real` is a block of its own, as its size is known only at run
// time.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string path;
    bool syncFolderOnFirstSync;
};

File* as(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
void record(DiskLog::Op op) {
    // Files that SQLite opens without a name have an empty path and are left out.
    if (current->log && !op.path.empty()) current->log->add(std::move(op));
}

int xClose(sqlite3_file* f) {
    const int rc = as(f)->real->pMethods->xClose(as(f)->real);
    std::free(as(f)->real);
    // The string was built in SQLite's raw memory, so it is destroyed by hand; the block itself
    // belongs to SQLite.
    as(f)->path.~basic_string();
    return rc;
}
int xRead(sqlite3_file* f, void* data, int n, sqlite3_int64 offset) {
    return as(f)->real->pMethods->xRead(as(f)->real, data, n, offset);
}
// Runs before the failure checks and the real call, so the hook sees the disk as it was, even when
// the change then fails.
void changing() {
    if (current->beforeChange) current->beforeChange();
}

int xWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
    changing();
    // With writesLeft = 2, two writes count it down to 0; the third finds 0, turns `full` on and
    // the counter off.
    if (current->writesLeft == 0) current->full = true, current->writesLeft = -1;
    else if (current->writesLeft > 0) --current->writesLeft;
    sqlite3_int64 size = 0;
    // With a file of 8192 bytes, 4096 bytes at 4096 still fit, but at 8192 they end at 12288 and
    // are refused. A size that cannot be read counts as growth.
    const bool grows = current->full && (as(f)->real->pMethods->xFileSize(as(f)->real, &size) != SQLITE_OK ||
                                         offset + n > size);
    if (current->failingWrites || grows) {
        ++current->failures;
        return SQLITE_FULL;
    }
    const int rc = as(f)->real->pMethods->xWrite(as(f)->real, data, n, offset);
    if (rc == SQLITE_OK)
        record({DiskLog::Op::Write, as(f)->path, {}, offset, std::string(static_cast<const char*>(data), std::size_t(n))});
    return rc;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    changing();
    const int rc = as(f)->real->pMethods->xTruncate(as(f)->real, size);
    if (rc == SQLITE_OK) record({DiskLog::Op::Truncate, as(f)->path, {}, size, {}});
    return rc;
}
int xSync(sqlite3_file* f, int flags) {
    changing();
    const int rc = as(f)->real->pMethods->xSync(as(f)->real, flags);
    if (rc != SQLITE_OK) return rc;
    record({DiskLog::Op::Sync, as(f)->path, {}, 0, {}});
    // The system's VFS syncs the folder too at a new journal's first sync.
    if (as(f)->syncFolderOnFirstSync) {
        // Cleared only after a successful sync, so a failed first sync leaves the folder's entry
        // to the next one.
        as(f)->syncFolderOnFirstSync = false;
        record({DiskLog::Op::SyncFolder, folderOf(as(f)->path), {}, 0, {}});
    }
    return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return as(f)->real->pMethods->xFileSize(as(f)->real, size); }
int xLock(sqlite3_file* f, int level) { return as(f)->real->pMethods->xLock(as(f)->real, level); }
int xUnlock(sqlite3_file* f, int level) { return as(f)->real->pMethods->xUnlock(as(f)->real, level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return as(f)->real->pMethods->xCheckReservedLock(as(f)->real, out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return as(f)->real->pMethods->xFileControl(as(f)->real, op, arg);
}
int xSectorSize(sqlite3_file* f) { return as(f)->real->pMethods->xSectorSize(as(f)->real); }
// With these flags SQLite may leave out syncs, relying on an order or wholeness of writes that the
// replay, which drops unsynced writes one by one, does not grant.
int xDeviceCharacteristics(sqlite3_file* f) {
    // Nothing is promised beyond what a sync gives.
    return as(f)->real->pMethods->xDeviceCharacteristics(as(f)->real) &
           ~(SQLITE_IOCAP_ATOMIC | SQLITE_IOCAP_SAFE_APPEND | SQLITE_IOCAP_SEQUENTIAL);
}

const sqlite3_io_methods IO = {1,      xClose, xRead,         xWrite,      xTruncate,         xSync,
                               xFileSize, xLock,  xUnlock, xCheckReservedLock, xFileControl, xSectorSize,
                               xDeviceCharacteristics};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = as(f);
    // SQLite closes a file after a failed open if its methods are set, so they stay null until the
    // fields are ready.
    file->base.pMethods = nullptr;
    // Has to be asked before the real open, which may create the file.
    const bool existed = name && ::access(name, F_OK) == 0;
    auto* real = static_cast<sqlite3_file*>(std::malloc(std::size_t(current->real->szOsFile)));
    std::memset(real, 0, std::size_t(current->real->szOsFile));
    const int rc = current->real->xOpen(current->real, name, real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A failed open can still have set the methods, and the file then has to be closed before
        // its memory goes.
        if (real->pMethods) real->pMethods->xClose(real);
        std::free(real);
        return rc;
    }
    file->real = real;
    new (&file->path) std::string(name ? name : "");
    file->syncFolderOnFirstSync = !existed && (flags & SQLITE_OPEN_CREATE) && (flags & SQLITE_OPEN_MAIN_JOURNAL);
    file->base.pMethods = &IO;
    if (!existed && (flags & SQLITE_OPEN_CREATE)) record({DiskLog::Op::Create, file->path, {}, 0, {}});
    return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    changing();
    const int rc = current->real->xDelete(current->real, name, syncFolder);
    if (rc == SQLITE_OK) {
        record({DiskLog::Op::Remove, name, {}, 0, {}});
        // Without this entry a replay brings the removed file back, as a system that never synced
        // the folder may.
        if (syncFolder) record({DiskLog::Op::SyncFolder, folderOf(name), {}, 0, {}});
    }
    return rc;
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return current->real->xAccess(current->real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return current->real->xFullPathname(current->real, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return current->real->xRandomness(current->real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return current->real->xSleep(current->real, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return current->real->xCurrentTime(current->real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return current->real->xGetLastError(current->real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return current->real->xCurrentTimeInt64(current->real, out);
}

}  // namespace

RecordingVfs::RecordingVfs(DiskLog* diskLog) : log(diskLog) {
    // The default must be looked up before this one is registered as default, or the wrapper would
    // find itself.
    real = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64.
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(File));
    vfs.mxPathname = real->mxPathname;
    vfs.zName = "mimbelo-test";
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    current = this;
    sqlite3_vfs_register(&vfs, 1);
}

RecordingVfs::~RecordingVfs() {
    // The pointer is cleared last, so no registered file system is left with callbacks that find
    // it null.
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(real, 1);
    current = nullptr;
}

}  // namespace storage_test

/*
 * Forwards the file operations to the system calls behind them, as the default behind the virtual
 * methods. Results and errno reach the caller as the system left them; only the rename without
 * replacing and the folder sync take several calls.
 */
#include "store/FileOps.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int FileOps::create(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
long FileOps::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int FileOps::sync(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileOps::renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These three mean that the flag is not supported here; another errno, such as EEXIST, is
    // already the answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    // A file system without it: only this process writes these names.
    struct stat st;
    // lstat, so that a dangling symbolic link counts as a taken name too.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}
int FileOps::remove(const std::string& path) { return ::unlink(path.c_str()); }
int FileOps::syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int rc = ::fsync(fd);
    // close() may change errno, and the caller needs the one fsync left.
    const int error = errno;
    ::close(fd);
    errno = error;
    return rc;
}

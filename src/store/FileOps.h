#pragma once
#include <cstddef>
#include <string>

// The file operations pictures, backups and restores are written through; tests
// put in their own to fail the n-th operation or to record what reached the
// disk. Each returns -1 and sets errno on failure, as the system calls do.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates a new file for writing (never an existing one); the descriptor.
    virtual int create(const std::string& path);
    virtual long write(int fd, const char* data, std::size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    // A rename that fails with EEXIST instead of replacing a file of the new name.
    virtual int renameNoReplace(const std::string& from, const std::string& to);
    virtual int remove(const std::string& path);
    virtual int syncFolder(const std::string& folder);
};

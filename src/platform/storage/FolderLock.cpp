#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    Release();
}

void FolderLock::Release() {
    // Closing the only descriptor of the open file lets the lock go.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

FolderLock::Result FolderLock::Take(const std::string& folder, Mode mode, std::string& error) {
    Release();
    const std::string path = folder + "/" + std::string(FileName);
    // Read access is all a lock needs, so a lock file made by another user (0644) still locks;
    // without blocking, as something other than a file at the path must not hang the caller.
    int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (flock(fd, operation) != 0) {
        const int code = errno;
        close(fd);
        if (code == EWOULDBLOCK) {
            error = folder + " is in use by another process";
            return Result::Busy;
        }
        error = "cannot lock " + path + ": " + std::strerror(code);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

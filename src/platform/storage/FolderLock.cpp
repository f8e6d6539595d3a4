#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Locks the open file `fd` without waiting: 0, or the error's number.
int Lock(int fd, FolderLock::Mode mode) {
    const int operation = (mode == FolderLock::Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    return flock(fd, operation) == 0 ? 0 : errno;
}
}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_), folderFd_(other.folderFd_) {
    other.fd_ = -1;
    other.folderFd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        folderFd_ = other.folderFd_;
        other.fd_ = -1;
        other.folderFd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    Release();
}

void FolderLock::Release() {
    // Closing the only descriptor of an open file lets its lock go.
    if (fd_ >= 0) close(fd_);
    if (folderFd_ >= 0) close(folderFd_);
    fd_ = -1;
    folderFd_ = -1;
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
    // The folder is locked as well: a lock file deleted and made anew is another file, but the
    // folder is the same. The lock file stays the lock earlier versions ask for.
    std::string locked = path;
    int code = Lock(fd, mode);
    int folderFd = -1;
    if (code == 0) {
        locked = folder;
        folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        code = folderFd < 0 ? errno : Lock(folderFd, mode);
    }
    if (code != 0) {
        close(fd);
        if (folderFd >= 0) close(folderFd);
        if (code == EWOULDBLOCK) {
            error = folder + " is in use by another process";
            return Result::Busy;
        }
        error = "cannot lock " + locked + ": " + std::strerror(code);
        return Result::Failed;
    }
    fd_ = fd;
    folderFd_ = folderFd;
    return Result::Held;
}

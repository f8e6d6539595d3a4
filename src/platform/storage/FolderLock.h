#pragma once
// An advisory lock on a folder, held through its lock file until the handle goes: a game holds
// its data folder alone, short writers share it, and neither starts while the other holds it.
#include <string>
#include <string_view>

class FolderLock {
  public:
    // Made in the folder on first use and left there. The folder itself is locked beside it,
    // so a lock file removed (and made anew by the next taker) lets no second holder in.
    static constexpr std::string_view FileName = "lanechase.lock";

    enum class Mode { Shared, Exclusive };
    enum class Result { Held, Busy, Failed };

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock without waiting, giving up any lock this handle held: Busy when another
    // process holds it in a mode that excludes `mode`; Failed (with the reason) when the lock
    // file cannot be made or opened. Emscripten keeps no locks: there it is always Held.
    Result Take(const std::string& folder, Mode mode, std::string& error);
    bool held() const { return fd_ >= 0; }

  private:
    void Release();
    // The lock file's and the folder's.
    int fd_ = -1;
    int folderFd_ = -1;
};

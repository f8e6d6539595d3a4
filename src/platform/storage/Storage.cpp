#include "Storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

std::function<bool(Storage::Step)>& FaultHook() {
    static std::function<bool(Storage::Step)> hook;
    return hook;
}

std::function<void(const std::string&)>& ChangeListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

bool Faulty(Storage::Step step) {
    return FaultHook() && FaultHook()(step);
}

bool Failure(std::string& error, const std::string& what, int code) {
    error = what + ": " + std::strerror(code);
    return false;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names in a folder, "." and ".." left out; none when it cannot be read.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    closedir(dir);
    return names;
}

// Whether `path` still names the file open at `fd`.
bool SameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Whether `name` is a temporary of ReplaceFile's (`NAME`.tmp.XXXXXX) or of earlier versions
// (`NAME`.tmp), and of `of` when that is given.
bool TemporaryName(const std::string& name, const std::string& of) {
    // The six letters mkostemp adds hold no dot.
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || (!of.empty() && name.substr(0, at) != of)) {
        return false;
    }
    const std::string tail = name.substr(at);
    return tail == ".tmp" || (tail.size() == 11 && tail.starts_with(".tmp."));
}

// Removes the temporaries in `folder` (all, or those of the file `of`) whose writer is gone: a
// live writer holds the lock of its own. The lock is held while the name is checked and
// removed, so a writer that has made its file but not yet locked it finds it gone once it has
// the lock, and makes another.
void RemoveTemporaries(const std::string& folder, const std::string& of) {
    for (const std::string& name : Entries(folder)) {
        if (!TemporaryName(name, of)) continue;
        const std::string candidate = folder + "/" + name;
        int fd = open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
        if (fd < 0) continue;
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            SameFile(fd, candidate)) {
            unlink(candidate.c_str());
        }
        close(fd);
    }
}

#ifndef __EMSCRIPTEN__
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "no regular file";
}
#endif

// A temporary beside `path` of this writer's own, locked until it is closed; -1 on failure.
int MakeTemporary(const std::string& path, std::string& temporary, std::string& error) {
    // A cleanup takes a file away only in the moment between its making and its lock.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = path + ".tmp.XXXXXX";
        int fd = mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) {
            Failure(error, "cannot create a temporary file beside " + path, errno);
            return -1;
        }
        int locked;
        do {
            locked = flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            Failure(error, "cannot lock " + temporary, errno);
            unlink(temporary.c_str());
            close(fd);
            return -1;
        }
        if (SameFile(fd, temporary)) return fd;
        close(fd);
    }
    error = "cannot keep a temporary file beside " + path + ": each was removed at once";
    return -1;
}

// The N of `name` when it is `prefix` followed by N written out in full (1 or more).
std::optional<uint64_t> NumberAfter(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    uint64_t number = 0;
    auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (code != std::errc() || end != digits.data() + digits.size() || number == 0 ||
        std::to_string(number) != digits) {
        return std::nullopt;
    }
    return number;
}

bool MakeFolders(const std::string& folder, std::string& error) {
    struct stat info {};
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        std::string part = folder.substr(0, end);
        bool present = stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (!present && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return Failure(error, "cannot make the folder " + part, errno);
        }
        if (end == std::string::npos) break;
    }
    if (stat(folder.c_str(), &info) != 0) return Failure(error, "cannot reach " + folder, errno);
    if (!S_ISDIR(info.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    return true;
}

bool FlushFolder(const std::string& folder, std::string& error) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure(error, "cannot open the folder " + folder, errno);
    int result = fsync(fd);
    int code = errno;
    close(fd);
    // Some file systems cannot flush a folder at all; the rename stands all the same.
    if (result != 0 && code != EINVAL && code != ENOTSUP) {
        return Failure(error, "cannot flush the folder " + folder, code);
    }
    return true;
}

// The rename has happened: the folder is told even when it could not be flushed after.
bool Changed(const std::string& folder, std::string& error) {
    const bool flushed = FlushFolder(folder, error);
    if (ChangeListener()) ChangeListener()(folder);
    return flushed;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes, std::string& error, const std::string& path) {
    bool fault = Faulty(Storage::Step::Write);
    if (fault) bytes = bytes.first(bytes.size() / 2);
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Failure(error, "cannot write " + path, errno);
        bytes = bytes.subspan(size_t(written));
    }
    if (fault) return Failure(error, "cannot write " + path, ENOSPC);
    return true;
}

}  // namespace

void Storage::SetDataFolder(std::string folder) {
    FolderOverride() = std::move(folder);
}

std::optional<std::string> Storage::FindDataFolder(std::string& error) {
    std::string folder = FolderOverride();
    if (folder.empty()) folder = Environment("LANECHASE_DATA_DIR");
    if (folder.empty()) {
        std::string xdg = Environment("XDG_DATA_HOME");
        if (xdg.starts_with('/')) folder = xdg + "/lanechase";
    }
    if (folder.empty()) {
        std::string home = Environment("HOME");
        if (home.empty()) {
            error = "no data folder: neither LANECHASE_DATA_DIR, XDG_DATA_HOME nor HOME is set";
            return std::nullopt;
        }
        folder = home + "/.local/share/lanechase";
    }
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return folder;
}

std::optional<std::string> Storage::DataFolder(std::string& error) {
    std::optional<std::string> folder = FindDataFolder(error);
    if (!folder || !MakeFolders(*folder, error)) return std::nullopt;
    return folder;
}

Storage::ReadResult Storage::ReadFile(const std::string& path, size_t maxBytes,
                                      std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // Without blocking: opening a FIFO for reading would wait for a writer before fstat could
    // tell it is no regular file.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT) return ReadResult::Missing;
        Failure(error, "cannot open " + path, code);
        return code == EACCES || code == EPERM ? ReadResult::Denied : ReadResult::Failed;
    }
    struct stat info {};
    ReadResult result = ReadResult::Read;
    if (fstat(fd, &info) != 0) {
        Failure(error, "cannot examine " + path, errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        result = ReadResult::Failed;
    } else if (uint64_t(info.st_size) > maxBytes) {
        error = path + " is " + std::to_string(info.st_size) + " bytes, more than the limit of " +
                std::to_string(maxBytes);
        result = ReadResult::Failed;
    } else {
        // Room for the size fstat gave and one byte more, which tells a file that grew since.
        bytes.resize(size_t(info.st_size) + 1);
        size_t have = 0;
        while (have < bytes.size()) {
            ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                Failure(error, "cannot read " + path, errno);
                result = ReadResult::Failed;
                break;
            }
            if (got == 0) break;
            have += size_t(got);
        }
        bytes.resize(have);
        // One that grows while read is being written in place: there is no whole file to take.
        if (result == ReadResult::Read && have > size_t(info.st_size)) {
            error = path + " grew while it was read";
            result = ReadResult::Failed;
        }
    }
    close(fd);
    if (result != ReadResult::Read) bytes.clear();
    return result;
}

std::optional<std::string> Storage::OutputTarget(const std::string& path, std::string& error) {
#ifdef __EMSCRIPTEN__
    // The page's file system holds only the game's own files: no links, FIFOs or devices.
    (void)error;
    return path;
#else
    // As the system's own limit on links followed in one lookup.
    constexpr int maxLinks = 40;
    std::string target = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                Failure(error, "cannot reach " + target, errno);
                return std::nullopt;
            }
            break;
        }
        if (S_ISREG(info.st_mode)) break;
        if (!S_ISLNK(info.st_mode)) {
            error = target + " is " + KindOf(info.st_mode) + ", not a regular file";
            return std::nullopt;
        }
        if (links == maxLinks) {
            Failure(error, "cannot follow " + path, ELOOP);
            return std::nullopt;
        }
        std::string link(size_t(info.st_size) + 1, '\0');
        const ssize_t size = readlink(target.c_str(), link.data(), link.size());
        if (size < 0) {
            Failure(error, "cannot follow " + target, errno);
            return std::nullopt;
        }
        link.resize(size_t(size));
        target = link.starts_with('/') ? link : FolderOf(target) + "/" + link;
    }
    // The new file is made in the target's folder and renamed there.
    const std::string folder = FolderOf(target);
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "there is no folder " + folder;
        return std::nullopt;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        Failure(error, "cannot write in the folder " + folder, errno);
        return std::nullopt;
    }
    return target;
#endif
}

void Storage::RemoveAbandonedTemporaries(const std::string& folder) {
    RemoveTemporaries(folder, "");
}

bool Storage::ReplaceFile(const std::string& named, std::span<const uint8_t> bytes,
                          std::string& error) {
    const std::optional<std::string> target = OutputTarget(named, error);
    if (!target) return false;
    const std::string& path = *target;
    RemoveTemporaries(FolderOf(path), NameOf(path));
    std::string temporary;
    const int fd = MakeTemporary(path, temporary, error);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes, error, temporary);
    if (ok && Faulty(Step::Flush)) ok = Failure(error, "cannot flush " + temporary, EIO);
    if (ok && fsync(fd) != 0) ok = Failure(error, "cannot flush " + temporary, errno);
    if (ok && Faulty(Step::Rename)) ok = Failure(error, "cannot rename " + temporary, EIO);
    // Renamed while its lock is held, so no cleanup can take it away first.
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = Failure(error, "cannot rename " + temporary + " to " + path, errno);
    }
    if (!ok) unlink(temporary.c_str());
    // Flushed already, so closing loses nothing; it lets the temporary's lock go.
    close(fd);
    if (!ok) return false;
    return Changed(FolderOf(path), error);
}

bool Storage::KeepAside(const std::string& path, const std::string& stem, size_t keep,
                        std::string& kept, std::string& error) {
    const std::string folder = FolderOf(stem);
    const std::string prefix = NameOf(stem) + ".";
    std::vector<uint64_t> numbers;
    for (const std::string& name : Entries(folder)) {
        if (std::optional<uint64_t> number = NumberAfter(name, prefix)) numbers.push_back(*number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.push_back(numbers.empty() ? 1 : numbers.back() + 1);
    kept = stem + "." + std::to_string(numbers.back());
    if (Faulty(Step::Rename)) return Failure(error, "cannot rename " + path + " to " + kept, EIO);
    if (rename(path.c_str(), kept.c_str()) != 0) {
        return Failure(error, "cannot rename " + path + " to " + kept, errno);
    }
    for (size_t i = 0; i + keep < numbers.size(); ++i) {
        unlink((stem + "." + std::to_string(numbers[i])).c_str());
    }
    return Changed(folder, error);
}

void Storage::SetChangeListener(std::function<void(const std::string&)> listener) {
    ChangeListener() = std::move(listener);
}

void Storage::SetFaultHook(std::function<bool(Step)> hook) {
    FaultHook() = std::move(hook);
}

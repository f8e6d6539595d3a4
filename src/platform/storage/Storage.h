#pragma once
// The game's private data folder, whole-file reads with a size cap, and atomic replacement.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Storage {
  public:
    Storage() = delete;

    // The folder set by SetDataFolder, else $LANECHASE_DATA_DIR, else $XDG_DATA_HOME/lanechase,
    // else $HOME/.local/share/lanechase; made (with its parents, private to the user) when
    // missing. Empty variables count as unset; a relative $XDG_DATA_HOME is ignored.
    static std::optional<std::string> DataFolder(std::string& error);
    // The same folder, made or not, and nothing made: for those that only read.
    static std::optional<std::string> FindDataFolder(std::string& error);
    // Overrides the search above; an empty folder restores it.
    static void SetDataFolder(std::string folder);

    // Denied: the file is there but this user may not open it, which says nothing of what it
    // holds.
    enum class ReadResult { Read, Missing, Denied, Failed };
    // Reads a whole regular file of at most `maxBytes`; a larger one fails unread. The memory
    // taken is the file's size, not the cap.
    static ReadResult ReadFile(const std::string& path, size_t maxBytes,
                               std::vector<uint8_t>& bytes, std::string& error);

    // Where a write of `path` lands: the file at the end of its chain of symbolic links; fails
    // when that is something other than a regular file (a FIFO, device, socket, folder) or the
    // folder it would go in is not there.
    static std::optional<std::string> OutputTarget(const std::string& path, std::string& error);

    // Replaces the file (through its symbolic links, which stay: see OutputTarget) so that a crash
    // at any moment leaves the old content or the new, never a mix: write a temporary
    // `path`.tmp.XXXXXX of this writer's own in the same folder, flush it to the disk, rename it
    // over `path`, flush the folder. Writers at the same time never touch each other's temporary
    // (each holds a lock on its own while it is in use); those of writers that died are removed. On
    // failure the old file is untouched and the temporary one removed.
    static bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes,
                            std::string& error);
    // Removes the temporaries of every file of `folder` (NAME.tmp.XXXXXX, and the plain
    // NAME.tmp of earlier versions) whose writers are gone; for a folder of this program's own.
    static void RemoveAbandonedTemporaries(const std::string& folder);
    // Moves `path` to `stem`.N, N one past the highest number in use, so that nothing kept
    // before is overwritten, then removes all but the newest `keep` (1 or more) of them; `kept`
    // names the new one.
    static bool KeepAside(const std::string& path, const std::string& stem, size_t keep,
                          std::string& kept, std::string& error);

    // Told the folder after each ReplaceFile or KeepAside that renamed: a host whose files are
    // not on a disk of their own (the browser's) stores the folder then. Empty: nobody is told.
    static void SetChangeListener(std::function<void(const std::string& folder)> listener);

    // The steps a test can make fail: the hook is asked before each and fails it by answering
    // true (a failed write leaves half the bytes in the temporary file, as a full disk would;
    // Rename is the rename of ReplaceFile and of KeepAside). An empty hook fails none.
    enum class Step { Write, Flush, Rename };
    static void SetFaultHook(std::function<bool(Step)> hook);
};

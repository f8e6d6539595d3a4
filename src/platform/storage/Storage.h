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
    // Overrides the search above; an empty folder restores it.
    static void SetDataFolder(std::string folder);

    enum class ReadResult { Read, Missing, Failed };
    // Reads a whole regular file of at most `maxBytes`; a larger one fails unread.
    static ReadResult ReadFile(const std::string& path, size_t maxBytes,
                               std::vector<uint8_t>& bytes, std::string& error);

    // Replaces the file so that a crash at any moment leaves the old content or the new, never
    // a mix: write `path`.tmp in the same folder, flush it to the disk, rename it over `path`,
    // flush the folder. On failure the old file is untouched and the temporary one removed.
    static bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes,
                            std::string& error);
    // Renames `from` over `to` (replacing it) and flushes the folder.
    static bool RenameFile(const std::string& from, const std::string& to, std::string& error);

    // Told the folder after each ReplaceFile or RenameFile that renamed: a host whose files are
    // not on a disk of their own (the browser's) stores the folder then. Empty: nobody is told.
    static void SetChangeListener(std::function<void(const std::string& folder)> listener);

    // The steps of ReplaceFile a test can make fail: the hook is asked before each and fails
    // it by answering true (a failed write leaves half the bytes in the temporary file, as a
    // full disk would). An empty hook fails none.
    enum class Step { Write, Flush, Rename };
    static void SetFaultHook(std::function<bool(Step)> hook);
};

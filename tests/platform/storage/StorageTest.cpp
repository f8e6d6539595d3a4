/*
 * Runs Storage and FolderLock against a temporary folder: choosing the data folder, capped reads,
 * replacing a file in one step, keeping unreadable files aside, clearing abandoned temporaries and
 * locking. Most tests walk a table of cases and compare results, error texts and the names left on
 * the disk. The environment, the data folder override, the fault hook and the change listener
 * belong to the whole process, so the fixture puts them back after each test. Failures come from
 * the hook or from real obstacles such as a file in the way, and rivals are held locks or forked
 * children. Two constants adapt the expectations to Emscripten.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/FolderLock.h"
#include "platform/storage/Storage.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// The braces choose the constructor from two iterators, so the vector holds exactly the text's
// bytes and no terminator.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A file that cannot be opened reads as an empty string, just like an empty file. Where that
// matters, the tests also check the names in the folder.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& path, std::string_view text) {
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the caller goes on. An existing file is overwritten from the start.
    std::ofstream(path, std::ios::binary) << text;
}

// Lists one level only, folders included. A set makes the comparison independent of the order in
// which the directory is read.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Emscripten's C library grants every lock, as a page has no other process to keep out.
#ifdef __EMSCRIPTEN__
constexpr bool LocksExclude = false;
#else
// Elsewhere a lock that is taken must really refuse a second holder. Tests use this constant as an
// expected value or to skip what needs real exclusion.
constexpr bool LocksExclude = true;
#endif

// The page's file system holds only the game's own files, so its outputs are not looked into
// before they are written: no links to follow, nothing there but files and folders.
#ifdef __EMSCRIPTEN__
constexpr bool OutputsLookedInto = false;
#else
// Where it is true, the tests also expect links to be followed and the error to name what stands
// in the way.
constexpr bool OutputsLookedInto = true;
#endif

struct StorageTest : ::testing::Test {
    TestSupport::TemporaryFolder folder;
    // Members are initialised in the order they are declared, so the folder has to stay above this
    // line.
    const fs::path root = folder.path();
    // An empty optional records that the variable was not set, so that it can be removed again
    // instead of being left set to nothing.
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;

    void SetUp() override {
        for (const char* name : {"LANECHASE_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            savedEnvironment.emplace_back(name,
                                          value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        Storage::SetDataFolder("");
        // Tests install hooks and listeners that capture their own locals by reference. Those
        // locals are gone by now, so a callback left in place would reach into dead memory in the
        // next test.
        Storage::SetFaultHook({});
        Storage::SetChangeListener({});
        for (const auto& [name, value] : savedEnvironment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // An empty optional removes the variable. Otherwise setenv copies the value and, with its last
    // argument 1, replaces an old one.
    void SetEnvironment(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // What a writer killed mid-write, or one still at work, leaves in the folder.
    struct Leftover {
        const char* name;
        bool locked;  // by a writer still at work
        // Whether the file must still be there after the clean-up. For a locked one the tables
        // give LocksExclude, since where all locks are granted a writer at work cannot be told
        // from a dead one.
        bool stays;
    };
    // Lays `leftovers` in the folder, runs `cleanUp` while the locked ones are held, and checks
    // which are still there.
    template <class CleanUp>
    void ExpectCleanedUp(const std::vector<Leftover>& leftovers, CleanUp cleanUp) {
        std::vector<int> held;
        for (const Leftover& leftover : leftovers) {
            WriteText(root / leftover.name, "torn remains");
            if (!leftover.locked) continue;
            // An flock belongs to the opened file, not to the process, so a lock tried through
            // another descriptor meets this one even within the same process.
            int fd = open((root / leftover.name).c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(flock(fd, LOCK_EX), 0);
            held.push_back(fd);
        }
        cleanUp();
        // Closing releases the locks, so it has to wait until the clean-up has run.
        for (int fd : held) close(fd);
        for (const Leftover& leftover : leftovers) {
            EXPECT_EQ(fs::exists(root / leftover.name), leftover.stays) << leftover.name;
        }
    }
};

}  // namespace

TEST_F(StorageTest, DataFolderIsSearchedInOrderAndMadeWithItsParents) {
    struct Case {
        const char* name;
        std::string overrideFolder;
        std::optional<std::string> dataDir, xdg, home;
        std::string expected;
    };
    const std::string r = root.string();
    // LANECHASE_DATA_DIR is taken as it stands, while the XDG folder gets /lanechase and HOME gets
    // /.local/share/lanechase behind it. Some cases use x2 or h2 because an earlier one has
    // already made the folder under x or h, and each expected folder must be missing when its case
    // begins.
    const std::vector<Case> cases = {
        {"override first", r + "/o", r + "/d", r + "/x", r + "/h", r + "/o"},
        {"variable next", "", r + "/d", r + "/x", r + "/h", r + "/d"},
        {"then xdg", "", std::nullopt, r + "/x", r + "/h", r + "/x/lanechase"},
        {"empty variable is unset", "", "", r + "/x2", r + "/h", r + "/x2/lanechase"},
        {"relative xdg is ignored", "", std::nullopt, "rel/x", r + "/h",
         r + "/h/.local/share/lanechase"},
        {"then home", "", std::nullopt, std::nullopt, r + "/h2", r + "/h2/.local/share/lanechase"},
        {"trailing slashes go", r + "/t//", std::nullopt, std::nullopt, std::nullopt, r + "/t"},
    };
    for (const Case& c : cases) {
        Storage::SetDataFolder(c.overrideFolder);
        SetEnvironment("LANECHASE_DATA_DIR", c.dataDir);
        SetEnvironment("XDG_DATA_HOME", c.xdg);
        SetEnvironment("HOME", c.home);
        std::string error;
        // Finding comes first and must leave the disk alone; only the later call to DataFolder
        // makes the folder. Both have to name the same path.
        std::optional<std::string> found = Storage::FindDataFolder(error);
        ASSERT_TRUE(found) << c.name << ": " << error;
        EXPECT_EQ(*found, c.expected) << c.name;
        EXPECT_FALSE(fs::exists(c.expected)) << c.name << ": finding makes nothing";
        std::optional<std::string> folder = Storage::DataFolder(error);
        ASSERT_TRUE(folder) << c.name << ": " << error;
        EXPECT_EQ(*folder, c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(*folder)) << c.name;
    }
    struct stat info {};
    // This parent was made on the way to the folder in the case with the relative XDG path. The
    // mask drops the file type and leaves the permission bits: parents are open to their owner
    // alone.
    ASSERT_EQ(stat((r + "/h/.local").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(StorageTest, DataFolderFailsWithAReasonWhenItCannotBeHad) {
    WriteText(root / "file", "x");
    struct Case {
        const char* name;
        std::optional<std::string> dataDir, home;
        std::string error;
    };
    // The expected error is only a part of the message, so the paths and system texts around it
    // may vary.
    for (const Case& c : std::vector<Case>{
             {"a file in the way", (root / "file").string(), std::nullopt, "is not a folder"},
             {"a file as parent", (root / "file/sub").string(), std::nullopt,
              "cannot make the folder"},
             {"nothing set", std::nullopt, std::nullopt, "nor HOME is set"}}) {
        // All three variables are set for each case, so that neither the real environment nor the
        // case before decides the result.
        SetEnvironment("LANECHASE_DATA_DIR", c.dataDir);
        SetEnvironment("XDG_DATA_HOME", std::nullopt);
        SetEnvironment("HOME", c.home);
        std::string error;
        EXPECT_FALSE(Storage::DataFolder(error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // Finding only names the folder; what is in the way shows when it is made.
        EXPECT_EQ(Storage::FindDataFolder(error), c.dataDir) << c.name;
    }
}

TEST_F(StorageTest, ReadFileTellsMissingFromFailedAndHonoursTheCap) {
    WriteText(root / "four", "abcd");
    fs::create_directory(root / "folder");
    struct Case {
        const char* name;
        fs::path path;
        size_t cap;
        Storage::ReadResult result;
        std::string content;
        std::string error;
    };
    // The cap is inclusive: four bytes pass with a cap of 4 and fail with 3. Only an absent name
    // counts as missing; a path that leads through a regular file is a failure. The device is
    // refused for its kind, as reading /dev/zero would never come to an end.
    std::vector<Case> cases{
        {"at the cap", root / "four", 4, Storage::ReadResult::Read, "abcd", ""},
        {"over the cap", root / "four", 3, Storage::ReadResult::Failed, "",
         "more than the limit of 3"},
        {"missing", root / "none", 4, Storage::ReadResult::Missing, "", ""},
        {"a folder", root / "folder", 4, Storage::ReadResult::Failed, "", "is not a regular file"},
        {"a device", "/dev/zero", 4, Storage::ReadResult::Failed, "", "is not a regular file"},
        {"under a file", root / "four/x", 4, Storage::ReadResult::Failed, "", "cannot open"}};
#ifndef __EMSCRIPTEN__
    // Nobody writes into the FIFO: a blocking open would wait here for ever. (Emscripten's file
    // system makes no FIFOs.)
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    cases.push_back(
        {"a FIFO", root / "fifo", 4, Storage::ReadResult::Failed, "", "is not a regular file"});
#endif
    for (const Case& c : cases) {
        // Filled beforehand so that stale bytes show: after a missing or failed read the vector
        // must be empty, not left as it was.
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string error;
        EXPECT_EQ(Storage::ReadFile(c.path.string(), c.cap, bytes, error), c.result) << c.name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(StorageTest, ReplaceFileWritesNewAndReplacesOldLeavingNoTemporary) {
    fs::path path = root / "save";
    std::string error;
    ASSERT_TRUE(Storage::ReplaceFile(path.string(), Bytes("first"), error)) << error;
    EXPECT_EQ(Contents(path), "first");
    ASSERT_TRUE(Storage::ReplaceFile(path.string(), Bytes("second"), error)) << error;
    EXPECT_EQ(Contents(path), "second");
    // The first call had no old file to replace and the second had one; neither may leave its
    // temporary behind.
    EXPECT_EQ(Names(root), (std::set<std::string>{"save"}));
}

TEST_F(StorageTest, ReplaceFileRemovesTheTemporariesOfDeadWritersOnly) {
    // A temporary of "save" is "save.tmp", alone or followed by a dot and more. Another file's
    // temporary, a name that merely begins alike and an unreadable copy kept aside must all
    // survive.
    ExpectCleanedUp(
        {
            {"save.tmp.k1lled", false, false},
            {"save.tmp", false, false},
            {"save.tmp.w0rk1n", true, LocksExclude},
            {"other.tmp.k1lled", false, true},
            {"save.tmpfoo", false, true},
            {"save.unreadable.1", false, true},
        },
        [&] {
            std::string error;
            ASSERT_TRUE(Storage::ReplaceFile((root / "save").string(), Bytes("new"), error))
                << error;
        });
    EXPECT_EQ(Contents(root / "save"), "new");
}

TEST_F(StorageTest, WritersAtTheSameTimeNeverShowAReaderATornOrEmptyFile) {
    if (!LocksExclude) GTEST_SKIP() << "no second process under Emscripten";
    // Each write is "W:I:" and then W's letter, as many as its length says: a torn or mixed
    // file shows at once.
    constexpr int writers = 6;
    constexpr int writes = 60;
    // The length runs from 1 to 3000 letters and changes from write to write. Writer 2 at write 10
    // gives 1994 + 1310 = 3304, which leaves 304 and makes 305 times 'c'. Because the lengths
    // differ, a file overwritten in place would show the tail of a longer one.
    auto content = [](int writer, int write) {
        std::string text = std::to_string(writer) + ":" + std::to_string(write) + ":";
        return text +
               std::string(size_t(1 + (writer * 997 + write * 131) % 3000), char('a' + writer));
    };
    auto whole = [](const std::string& text) {
        // Looks for the second colon. With no colon at all the inner search gives npos, and adding
        // 1 wraps it to 0, so the outer search fails as well and the text is rejected.
        size_t colon = text.find(':', text.find(':') + 1);
        if (colon == std::string::npos || colon + 1 >= text.size()) return false;
        // stoi stops at the first colon and so yields the writer's number, which fixes the one
        // letter allowed in the rest. Bytes from two writers in one file are caught by this.
        const char letter = char('a' + std::stoi(text));
        return text.find_first_not_of(letter, colon + 1) == std::string::npos;
    };
    const std::string path = (root / "save").string();
    std::string error;
    // The file exists before the first child starts, so the reader below may insist that each read
    // succeeds.
    ASSERT_TRUE(Storage::ReplaceFile(path, Bytes(content(0, 0)), error)) << error;
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        // The child is a copy of the whole test process. It must leave through _exit, or it would
        // go on with the rest of the test and clear away the folder its parent still uses.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int write = 0; write < writes; ++write) {
                std::string text = content(writer, write);
                std::string childError;
                // The exit code is the only word the parent gets from a child, which is why a
                // failed write ends it with 1.
                if (!Storage::ReplaceFile(path, Bytes(text), childError)) _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    int reads = 0;
    int bad = 0;
    std::string badText;
    // Reads as often as it can while writers are alive, and counts the living ones anew after each
    // read.
    for (size_t running = children.size(); running > 0;) {
        std::vector<uint8_t> bytes;
        // The cap of one MiB lies far above the longest content of a little over 3000 bytes, so a
        // failure here is never about size.
        EXPECT_EQ(Storage::ReadFile(path, 1 << 20, bytes, error), Storage::ReadResult::Read)
            << error;
        std::string text(bytes.begin(), bytes.end());
        ++reads;
        if (!whole(text)) {
            ++bad;
            badText = text;
        }
        running = 0;
        for (pid_t& child : children) {
            int status = 0;
            // WNOHANG returns at once when the child is still running, so polling does not hold up
            // the reads. A child that has ended is set to 0 and not waited for again.
            if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
                child = 0;
            }
            if (child > 0) ++running;
        }
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads, e.g. " << badText.substr(0, 40);
    EXPECT_TRUE(whole(Contents(path)));
    // With all writers gone, none of their temporaries may remain beside the file.
    EXPECT_EQ(Names(root), (std::set<std::string>{"save"}));
}

TEST_F(StorageTest, AFailedStepKeepsTheOldFileWhole) {
    fs::path path = root / "save";
    WriteText(path, "old content");
    for (Storage::Step failing :
         {Storage::Step::Write, Storage::Step::Flush, Storage::Step::Rename}) {
        std::vector<Storage::Step> asked;
        // Returning true makes the step fail, and the list records which steps were reached. The
        // hook refers to locals of this pass; the next pass installs its own before it calls
        // Storage again.
        Storage::SetFaultHook([&](Storage::Step step) {
            asked.push_back(step);
            return step == failing;
        });
        std::string error;
        // The new content is longer than the old, so bytes written into the file itself would
        // show.
        EXPECT_FALSE(
            Storage::ReplaceFile(path.string(), Bytes("new content, longer than the old"), error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Contents(path), "old content") << int(failing);
        // The temporary has to go on the way out of a failure too, not only after a success.
        EXPECT_EQ(Names(root), (std::set<std::string>{"save"})) << int(failing);
        // The failing step is the last one asked about, so nothing more was tried after it.
        EXPECT_EQ(asked.back(), failing);
    }
}

TEST_F(StorageTest, ReplaceFileFailsInAFolderThatIsNotThere) {
    std::string error;
    EXPECT_FALSE(Storage::ReplaceFile((root / "none/save").string(), Bytes("x"), error));
    // On the page the call still has to fail, but without a look at the output first the message
    // is a different one.
    if (!OutputsLookedInto) return;
    EXPECT_NE(error.find("there is no folder " + (root / "none").string()), std::string::npos)
        << error;
}

TEST_F(StorageTest, KeepAsideNumbersPastTheHighestAndKeepsTheNewest) {
    const std::string stem = (root / "save.kept").string();
    struct Case {
        const char* name;
        std::vector<std::string> before;  // in the folder beside "save"
        std::string kept;
        std::set<std::string> after;
    };
    // Numbering goes past the highest number, so 2 and 9 are followed by 10 and the gap stays
    // open. Of 1 to 5 only the three newest remain. Names such as 07, -1, 0 or x are not counted
    // as numbers, so they neither raise the next one nor get removed.
    const std::vector<Case> cases = {
        {"the first", {}, "save.kept.1", {"save.kept.1"}},
        {"past a gap",
         {"save.kept.2", "save.kept.9"},
         "save.kept.10",
         {"save.kept.2", "save.kept.9", "save.kept.10"}},
        {"the oldest go",
         {"save.kept.1", "save.kept.2", "save.kept.3", "save.kept.4"},
         "save.kept.5",
         {"save.kept.3", "save.kept.4", "save.kept.5"}},
        {"other names are no numbers",
         {"save.kept", "save.kept.07", "save.kept.x", "save.kept.-1", "save.kept.0"},
         "save.kept.1",
         {"save.kept", "save.kept.07", "save.kept.x", "save.kept.-1", "save.kept.0",
          "save.kept.1"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, as files from the case before would change the
        // numbering.
        fs::remove_all(root);
        fs::create_directory(root);
        // Each file holds its own name, which later shows that a survivor was neither overwritten
        // nor renamed.
        for (const std::string& name : c.before) WriteText(root / name, name);
        WriteText(root / "save", "unreadable");
        std::string kept;
        std::string error;
        // The limit of 3 includes the file just kept: with 2 and 9 there already, 10 makes three
        // and nothing has to go.
        ASSERT_TRUE(Storage::KeepAside((root / "save").string(), stem, 3, kept, error))
            << c.name << ": " << error;
        EXPECT_EQ(kept, (root / c.kept).string()) << c.name;
        EXPECT_EQ(Contents(kept), "unreadable") << c.name;
        std::set<std::string> after = c.after;
        EXPECT_EQ(Names(root), after) << c.name;
        for (const std::string& name : c.before) {
            if (after.count(name)) {
                EXPECT_EQ(Contents(root / name), name) << c.name;
            }
        }
    }
}

TEST_F(StorageTest, KeepAsideThatFailsMovesAndRemovesNothing) {
    const std::string stem = (root / "save.kept").string();
    for (const char* name : {"save.kept.1", "save.kept.2", "save.kept.3"})
        WriteText(root / name, name);
    const std::set<std::string> before = Names(root);
    std::string kept;
    std::string error;
    // With a limit of 1 and three files present, a success would have removed all the old ones.
    // That none is gone shows that the removal waits for the rename to succeed.
    EXPECT_FALSE(Storage::KeepAside((root / "none").string(), stem, 1, kept, error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_EQ(Names(root), before);

    WriteText(root / "save", "unreadable");
    // Now the source exists and the rename itself is made to fail, the other way to come to the
    // same point.
    Storage::SetFaultHook([](Storage::Step step) { return step == Storage::Step::Rename; });
    EXPECT_FALSE(Storage::KeepAside((root / "save").string(), stem, 1, kept, error));
    EXPECT_EQ(Contents(root / "save"), "unreadable");
    // The three kept files and "save" itself, four in all, with no new number among them.
    EXPECT_EQ(Names(root).size(), before.size() + 1);
}

TEST_F(StorageTest, TheChangeListenerHearsEachRenameThatHappened) {
    std::vector<std::string> told;
    // The listener is given the folder, not the file that changed in it.
    Storage::SetChangeListener([&](const std::string& folder) { told.push_back(folder); });
    const std::string folder = root.string();
    std::string error;
    std::string kept;
    ASSERT_TRUE(Storage::ReplaceFile((root / "save").string(), Bytes("one"), error)) << error;
    ASSERT_TRUE(
        Storage::KeepAside((root / "save").string(), (root / "kept").string(), 1, kept, error))
        << error;
    // Replacing and keeping aside each report once, so a write does not announce its temporary
    // separately.
    EXPECT_EQ(told, (std::vector<std::string>{folder, folder}));

    // Failures change nothing on the disk, so nobody is told.
    Storage::SetFaultHook([](Storage::Step step) { return step == Storage::Step::Rename; });
    EXPECT_FALSE(Storage::ReplaceFile((root / "save").string(), Bytes("two"), error));
    // With the hook gone, the next failure comes from the file system, because the source does not
    // exist.
    Storage::SetFaultHook({});
    EXPECT_FALSE(
        Storage::KeepAside((root / "none").string(), (root / "kept").string(), 1, kept, error));
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(StorageTest, AFolderLockKeepsOutWhatItsModeExcludes) {
    using Mode = FolderLock::Mode;
    using Result = FolderLock::Result;
    struct Case {
        Mode first, second;
        Result result;
    };
    // Only two shared locks go together; an exclusive one on either side keeps the other out. The
    // tables give the mode already held first and the one asked for second.
    const std::vector<Case> cases = {
        {Mode::Exclusive, Mode::Exclusive, Result::Busy},
        {Mode::Exclusive, Mode::Shared, Result::Busy},
        {Mode::Shared, Mode::Exclusive, Result::Busy},
        {Mode::Shared, Mode::Shared, Result::Held},
    };
    const std::string folder = root.string();
    for (const Case& c : cases) {
        const std::string name = std::to_string(int(c.first)) + "/" + std::to_string(int(c.second));
        std::string error;
        FolderLock first;
        ASSERT_EQ(first.Take(folder, c.first, error), Result::Held) << name << ": " << error;
        EXPECT_TRUE(first.held()) << name;
        FolderLock second;
        // Where locks exclude nothing, the second handle gets its lock in all four cases.
        const Result expected = LocksExclude ? c.result : Result::Held;
        EXPECT_EQ(second.Take(folder, c.second, error), expected) << name;
        EXPECT_EQ(second.held(), expected == Result::Held) << name;
        if (expected == Result::Busy) {
            EXPECT_NE(error.find("in use"), std::string::npos) << error;
        }
        // The lock goes with its handle, moved or not.
        FolderLock moved = std::move(first);
        EXPECT_FALSE(first.held()) << name;
        EXPECT_TRUE(moved.held()) << name;
        // Assigning an empty handle gives up the lock that this one held.
        moved = FolderLock();
        // The refused handle can be used again once the lock is free. In the shared pair it
        // already holds its lock, so taking it again must succeed as well.
        EXPECT_EQ(second.Take(folder, c.second, error), Result::Held) << name << ": " << error;
    }
    // The lock file stays after its holders have gone, and all the cases share the same one.
    EXPECT_EQ(Names(root), (std::set<std::string>{std::string(FolderLock::FileName)}));
}

TEST_F(StorageTest, AFolderLockFailsWhereNoLockFileCanBeMade) {
    FolderLock lock;
    std::string error;
    // Failed is kept apart from Busy: nobody holds this folder, it is simply not there, and taking
    // a lock must not make it.
    EXPECT_EQ(lock.Take((root / "none").string(), FolderLock::Mode::Shared, error),
              FolderLock::Result::Failed);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root / "none"));
}

namespace {
TEST_F(StorageTest, ReplaceFileWritesThroughSymbolicLinksWhichStay) {
    if (!OutputsLookedInto) GTEST_SKIP() << "the page's outputs are not looked into";
    fs::create_directory(root / "synced");
    WriteText(root / "synced/save", "old");
    struct Case {
        const char* name;
        fs::path link;         // the path written
        std::string pointsTo;  // what the link holds
        fs::path target;       // where the bytes must land
    };
    // A relative link is read from the folder it lies in, so "synced/save" means the one under
    // root. The last case leads through the link made by the second, so the order of the cases
    // matters.
    const std::vector<Case> cases = {
        {"to a file", root / "save", (root / "synced/save").string(), root / "synced/save"},
        {"relative", root / "relative", "synced/save", root / "synced/save"},
        {"to no file yet", root / "dangling", "synced/new", root / "synced/new"},
        {"through a link", root / "chain", "relative", root / "synced/save"},
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.pointsTo, c.link);
        std::string error;
        ASSERT_TRUE(Storage::ReplaceFile(c.link.string(), Bytes(c.name), error))
            << c.name << ": " << error;
        // A rename onto the path as given would have put a regular file in the link's place, so
        // the link must still be one and still hold the same text.
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(fs::read_symlink(c.link).string(), c.pointsTo) << c.name;
        // The content is the name of the case, so a write that landed elsewhere would leave an
        // older name here.
        EXPECT_EQ(Contents(c.target), c.name) << c.name;
    }
    // Only the two targets are there, so no temporary is left beside them.
    EXPECT_EQ(Names(root / "synced"), (std::set<std::string>{"save", "new"}));
}

TEST_F(StorageTest, ReplaceFileRefusesWhatIsNoRegularFileAndChangesNothing) {
    if (!OutputsLookedInto) GTEST_SKIP() << "the page's outputs are not looked into";
    fs::create_directory(root / "folder");
    struct Case {
        const char* name;
        fs::path path;
        std::string error;
    };
    // The table only names the paths; the two links are made just below, and the circle is a link
    // that points to itself.
    std::vector<Case> cases = {
        {"a folder", root / "folder", (root / "folder").string() + " is a folder"},
        {"a link to a folder", root / "to-folder", (root / "folder").string() + " is a folder"},
        {"a link in a circle", root / "circle", "cannot follow "},
    };
    fs::create_directory_symlink(root / "folder", root / "to-folder");
    fs::create_symlink(root / "circle", root / "circle");
#ifndef __EMSCRIPTEN__
    // (Emscripten's file system makes no FIFOs or sockets.)
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    cases.push_back({"a FIFO", root / "fifo", (root / "fifo").string() + " is a FIFO"});
    fs::create_symlink("/dev/null", root / "to-device");
    cases.push_back({"a link to a device", root / "to-device", "/dev/null is a device"});
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (root / "socket").string();
    // sun_path is an array of fixed size. The path must be shorter than it, so that one of the
    // zeros from the initialisation is left to end the text.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding makes the socket's entry in the folder, and that entry stays when the descriptor is
    // closed.
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(sock);
    cases.push_back({"a socket", root / "socket", socketPath + " is a socket"});
#endif
    // Taken after all obstacles are in place, so that any name added later comes from the calls
    // under test.
    const std::set<std::string> before = Names(root);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Storage::ReplaceFile(c.path.string(), Bytes("x"), error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // Asking for the target alone must refuse the same paths as writing does.
        EXPECT_FALSE(Storage::OutputTarget(c.path.string(), error)) << c.name;
    }
    EXPECT_EQ(Names(root), before);
    EXPECT_TRUE(fs::is_empty(root / "folder"));
#ifndef __EMSCRIPTEN__
    // A rename would have replaced the FIFO with a regular file without any complaint, so its kind
    // is checked and not just its name.
    EXPECT_TRUE(fs::is_fifo(root / "fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
#endif
}

TEST_F(StorageTest, RemoveAbandonedTemporariesTakesThoseOfEveryFileOnly) {
    // Unlike ReplaceFile, this clears the temporaries of all files in the folder. Something must
    // stand before ".tmp", so ".tmp.k1lled" stays, and so does "notes.tmp.txt", whose ending is
    // shorter than the six characters of the temporaries that go.
    ExpectCleanedUp(
        {
            {"PlayerData.game.tmp.k1lled", false, false},
            {"BestRun.3.run.tmp.Ab12Cd", false, false},
            {"session.run.tmp.zz99zz", false, false},
            {"session.run.tmp", false, false},
            {"BestRun.4.run.tmp.w0rk1n", true, LocksExclude},
            {"PlayerData.game", false, true},
            {"notes.tmp.txt", false, true},
            {".tmp.k1lled", false, true},
            {"BestRun.5.run.tmpfoo", false, true},
        },
        [&] { Storage::RemoveAbandonedTemporaries(root.string()); });
}

TEST_F(StorageTest, ALockFileRemovedWhileHeldLetsNoSecondHolderIn) {
    if (!LocksExclude) GTEST_SKIP() << "Emscripten's C library grants every lock";
    std::string error;
    FolderLock game;
    ASSERT_EQ(game.Take(root.string(), FolderLock::Mode::Exclusive, error),
              FolderLock::Result::Held)
        << error;
    // This removes only the name: the game still holds its lock on the old file. A file newly made
    // under that name would be free to lock, so the exclusion cannot rest on the lock file alone
    // if the next attempts are to find the folder busy.
    fs::remove(root / FolderLock::FileName);
    for (FolderLock::Mode mode : {FolderLock::Mode::Exclusive, FolderLock::Mode::Shared}) {
        FolderLock second;
        EXPECT_EQ(second.Take(root.string(), mode, error), FolderLock::Result::Busy);
        EXPECT_FALSE(second.held());
    }
    // Once the holder lets go, the missing file is no obstacle and the folder can be taken again.
    game = FolderLock();
    FolderLock after;
    EXPECT_EQ(after.Take(root.string(), FolderLock::Mode::Exclusive, error),
              FolderLock::Result::Held)
        << error;
}

#ifndef __EMSCRIPTEN__
// Runs `check` in a child process as a user other than the file's owner (nobody, when the test
// runs as root, for whom every file opens); the child's status.
int AsAnotherUser(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        // The groups and the group id have to change first, since after setuid the process no
        // longer has the right to change them. Without root the child keeps its user, who is shut
        // out as well when a file has no permissions at all.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StorageTest, ReadFileTellsAFileThatMayNotBeOpenedFromADamagedOne) {
    // Others may enter and list the folder, so that the refusal comes from the file itself.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    WriteText(root / "locked", "progress");
    // Taken away only after the content is written, as a file without permissions could not be
    // opened for writing by an ordinary user.
    fs::permissions(root / "locked", fs::perms::none);
    const std::string path = (root / "locked").string();
    EXPECT_EQ(AsAnotherUser([&] {
                  std::vector<uint8_t> bytes;
                  std::string error;
                  // All three parts must hold: a result of its own for a refusal, the system's
                  // reason in the message, and no bytes handed over.
                  return Storage::ReadFile(path, 100, bytes, error) ==
                             Storage::ReadResult::Denied &&
                         error.find("Permission denied") != std::string::npos && bytes.empty();
              }),
              0);
    EXPECT_EQ(Contents(path), "progress");
}
#endif

TEST_F(StorageTest, ReadFileTakesMemoryForTheFileNotTheCap) {
    WriteText(root / "small", "abc");
    std::vector<uint8_t> bytes;
    std::string error;
    // The cap is 64 MiB for a file of three bytes.
    ASSERT_EQ(Storage::ReadFile((root / "small").string(), 64 << 20, bytes, error),
              Storage::ReadResult::Read);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    // The vector's capacity shows what was set aside, not just what was read: under 1024 bytes,
    // where a buffer as large as the cap would hold 64 MiB.
    EXPECT_LT(bytes.capacity(), size_t(1) << 10);
}
}  // namespace

// Several `lanechase` processes on one data folder: one game at a time, `save write` only while
// no game plays, writers at the same time that never show a reader half a save, and commands
// that only read or refuse their input that make no folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveSystem.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Storage.h"
#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
namespace fs = std::filesystem;

// A save as `save write` takes it, told apart by its level and diamonds.
std::string Record(int level, int diamonds) {
    // Only the level and diamonds vary, so Record(4, 40) holds "currentLevel":4 and
    // "currentDiamond":40. The other fields must match a default PlayerData, because the test with
    // many writers encodes one with just these two set and compares bytes. The text must also stay
    // free of single quotes, since that test's shell script wraps it in them.
    return R"({"currentCharacter":"Slime1","ownedCharacters":["Slime1"],"currentLevel":)" +
           std::to_string(level) + R"(,"currentDiamond":)" + std::to_string(diamonds) +
           R"(,"bestScore":0,"noAds":false,"audioOn":true})";
}

// Each test gets a fresh fixture, so a temporary folder of its own. The data folder inside it is
// only a path at first: a command or the test itself has to create it.
class DataFolder : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the children listed are dead and reaped
    // while the temporary folder still stands. A pid that was already reaped must not be in the
    // list, as the system may have given its number to another process.
    void TearDown() override {
        for (pid_t child : children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

    // `lanechase` with `options` and `input` on standard input; "@" in the options stands for
    // the data folder.
    ProgramRun Run(std::string options, const std::string& input = "") const {
        // The search starts from the front after each replacement, so the loop ends only if the
        // data path itself contains no '@'.
        for (size_t at; (at = options.find('@')) != std::string::npos;)
            options.replace(at, 1, data.string());
        const fs::path in = folder / "input.txt";
        // The stream is a temporary, closed at the end of this statement, so the input is complete
        // on disk before the program opens it. With no input the file is empty, and a command that
        // reads standard input meets its end at once instead of waiting.
        std::ofstream(in, std::ios::binary) << input;
        return RunProgram(options + " <" + in.string(), (folder / "errors.txt").string());
    }

    // The program `argv`[0] with its words, in the background; its output is dropped.
    pid_t Start(const std::vector<std::string>& argv) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Numbered by the children tracked at this moment: the first one started writes to
        // errors-0, the name the waiting loops below read when a game ends early.
        const std::string errors =
            (folder / ("errors-" + std::to_string(children.size()))).string();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT, 0600);
        // These pointers borrow from `argv`, which outlives the spawn call. The closing null marks
        // the end of the list for posix_spawn.
        std::vector<char*> words;
        for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
        words.push_back(nullptr);
        pid_t child = -1;
        // posix_spawn returns the error number itself and does not search PATH, so argv[0] has to
        // be a path to the program.
        const int failed =
            posix_spawn(&child, argv[0].c_str(), &actions, nullptr, words.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A failed start is not added to `children`: kill with pid -1 in TearDown would signal
        // every process this user may signal. Callers check for a pid above 0.
        if (failed) return -1;
        children.push_back(child);
        return child;
    }

    // The exit status of a child started by Start, once it has ended; none while it runs.
    std::optional<int> Ended(pid_t child) {
        int status = 0;
        // With WNOHANG the call returns 0 at once while the child runs. It returns -1 for a pid
        // that was already reaped, which therefore also reads as "none", so a caller must not ask
        // again about a child that has ended.
        if (waitpid(child, &status, WNOHANG) != child) return std::nullopt;
        std::erase(children, child);
        // Death by a signal gives -1, which cannot be mistaken for an exit status, as those run
        // from 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Program() const { return std::string(LANECHASE_PROGRAM); }

    TestSupport::TemporaryFolder temporary;
    // Members are initialized in the order declared: `folder` needs `temporary`, and `data` needs
    // `folder`, so the three must keep this order.
    const fs::path folder = temporary.path();
    // Not const, because one test points it at a place where no folder can be made; "@" in later
    // options then follows it.
    fs::path data = folder / "data";
    // Children started and not yet reaped. Whoever waits for one successfully must also erase it
    // here.
    std::vector<pid_t> children;
};

TEST_F(DataFolder, WhileAGamePlaysASecondGameAndSaveWriteAreRefused) {
    // The save has to exist before the game starts, since a write during the game is what the test
    // expects to be refused.
    ASSERT_EQ(Run("save write --data-dir @", Record(4, 40)).status, 0);
    const std::string saved = ReadWhole(data / "PlayerData.game");

    const pid_t game = Start(
        {Program(), "play", "--headless", "--frames", "1000000000", "--data-dir", data.string()});
    ASSERT_GT(game, 0);
    // Until the game holds the folder: the lock is asked, and a game that never takes it fails.
    for (int tries = 0;; ++tries) {
        // With a sleep of 10 ms a try, 3000 tries give the game at least 30 seconds to take the
        // folder.
        ASSERT_LT(tries, 3000) << "the game does not hold its data folder";
        FolderLock probe;
        std::string error;
        if (probe.Take(data.string(), FolderLock::Mode::Shared, error) ==
            FolderLock::Result::Busy) {
            break;
        }
        // The probe may have got the lock itself. It is let go before the sleep, so that it does
        // not stand in the way of the game it waits for.
        probe = FolderLock();
        // Tests whether there is a status, not its value: a game that ended with 0 fails here as
        // well, without using up the remaining tries.
        ASSERT_FALSE(Ended(game)) << ReadWhole(folder / "errors-0");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Few frames, so a second game let in by mistake ends soon and fails the status check instead
    // of hanging the test.
    const ProgramRun second = Run("play --headless --frames 10 --data-dir @");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.errors.find("the data folder " + data.string() + " is in use"),
              std::string::npos)
        << second.errors;

    // Level 9 with 90 diamonds differs from the saved 4 and 40, so a write that got through would
    // change the bytes compared below.
    const ProgramRun write = Run("save write --data-dir @", Record(9, 90));
    EXPECT_EQ(write.status, 1);
    EXPECT_NE(write.errors.find("nothing written: a game is playing on " + data.string()),
              std::string::npos)
        << write.errors;
    EXPECT_EQ(ReadWhole(data / "PlayerData.game"), saved);

    const ProgramRun show = Run("save show --data-dir @");
    EXPECT_EQ(show.status, 0) << show.errors;
    EXPECT_NE(show.output.find(R"("currentLevel":4)"), std::string::npos) << show.output;

    // A game that is killed lets the folder go.
    ASSERT_EQ(kill(game, SIGKILL), 0);
    // Waits until the game is really gone, because kill only sends the signal. The pid is then
    // erased so that TearDown does not signal it again.
    ASSERT_EQ(waitpid(game, nullptr, 0), game);
    std::erase(children, game);
    const ProgramRun after = Run("play --headless --frames 10 --data-dir @");
    EXPECT_EQ(after.status, 0) << after.errors;
}

// Eight shells each run 20 writes in a row while this process reads the file over and over. A read
// counts as a fault if the file is missing, unreadable or does not decode.
TEST_F(DataFolder, SaveWritesAtTheSameTimeAllSucceedAndAReaderSeesOnlyWholeSaves) {
    constexpr int writers = 8;
    constexpr int writes = 20;
    // Puts a save in place before the first read, as a missing file would count as a fault. Its 0
    // diamonds keep it out of `written`, where diamonds start at 1, so the last check also shows
    // that it was replaced.
    ASSERT_EQ(Run("save write --data-dir @", Record(1, 0)).status, 0);
    std::set<std::vector<uint8_t>> written;
    std::vector<pid_t> loops;
    for (int writer = 1; writer <= writers; ++writer) {
        std::string script;
        for (int write = 1; write <= writes; ++write) {
            // The same record as the one the shell writes below, as the file holds it.
            PlayerData d;
            d.currentLevel = writer;
            d.currentDiamond = write;
            written.insert(SaveSystem::Encode(d));
            // The first write that fails ends its shell with status 1, which the loop below sees
            // as that writer's status.
            script += "echo '" + Record(writer, write) + "' | " + Program() +
                      " save write --data-dir " + data.string() + " || exit 1\n";
        }
        loops.push_back(Start({"/bin/sh", "-c", script}));
        ASSERT_GT(loops.back(), 0);
    }
    int reads = 0;
    std::vector<std::string> faults;
    // Reads come before the count of running writers, so the file is read at least once, and the
    // loop ends on the first pass that finds none left.
    for (size_t running = loops.size(); running > 0;) {
        std::vector<uint8_t> bytes;
        std::string error;
        const std::string path = (data / "PlayerData.game").string();
        if (Storage::ReadFile(path, NrbfReader::MaxBytes, bytes, error) !=
            Storage::ReadResult::Read) {
            faults.push_back(error.empty() ? "no file" : error);
        } else if (!SaveSystem::Decode(bytes, error)) {
            faults.push_back(std::to_string(bytes.size()) + " bytes: " + error);
        }
        ++reads;
        running = 0;
        for (pid_t loop : loops) {
            // Ended has taken a finished writer off `children`. Asking about it again would yield
            // none, count it as running and keep the loop going for ever.
            if (std::find(children.begin(), children.end(), loop) == children.end()) continue;
            if (std::optional<int> status = Ended(loop)) {
                EXPECT_EQ(*status, 0) << "a `save write` failed";
            } else {
                ++running;
            }
        }
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << reads << " reads, e.g. "
                                << faults.front();
    const std::string last = ReadWhole(data / "PlayerData.game");
    // Which writer comes last is not fixed, so any of the 160 encoded records will do, but it must
    // match one of them byte for byte.
    EXPECT_TRUE(written.count(std::vector<uint8_t>(last.begin(), last.end())));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.insert(entry.path().filename());
    // The exact set of names also catches temporary files left behind by the writers.
    EXPECT_EQ(names, (std::set<std::string>{"PlayerData.game", std::string(FolderLock::FileName)}));
}

TEST_F(DataFolder, CommandsThatOnlyReadOrRefuseTheirInputMakeNoFolder) {
    struct Case {
        const char* name;
        const char* options;
        std::string input;
        int status;
        const char* says;
    };
    // The two refused saves fail at different stages: the first is cut off and does not parse,
    // while "[1, 2]" is valid JSON but not a save object.
    const std::vector<Case> cases = {
        {"save show", "save show --data-dir @", "", 2, "there is no save at "},
        {"save write of no JSON", "save write --data-dir @", "{\"currentLevel\": ", 2,
         "the input is not JSON"},
        {"save write of no save", "save write --data-dir @", "[1, 2]", 2, "lanechase save: "},
        {"play with a bad option", "play --headless --fast --data-dir @", "", 2, "unknown option"},
    };
    for (const Case& c : cases) {
        const ProgramRun outcome = Run(c.options, c.input);
        EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos)
            << c.name << ": " << outcome.errors;
        // Checked after each case, so the next one again starts without a folder and a failure
        // names the command that made it.
        EXPECT_FALSE(fs::exists(data)) << c.name;
    }
}

TEST_F(DataFolder, AGameThatCannotSaveSaysSoOnceAndEndsWithStatusOne) {
    // No folder can be made under a file: the game plays, and nothing it does is kept.
    std::ofstream(folder / "file") << "in the way";
    // The parent of this path is a regular file, so creating the folder fails whoever runs the
    // test, root included.
    data = folder / "file" / "data";
    const ProgramRun outcome = Run("play --headless --autopilot --levels 1 --seed 3 --data-dir @");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find(R"("level":1)"), std::string::npos) << outcome.output;
    size_t lines = 0;
    // Each search resumes one character past the last match, so repeated messages are counted even
    // when they share a line.
    for (size_t at = outcome.errors.find("progress not saved"); at != std::string::npos;
         at = outcome.errors.find("progress not saved", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << outcome.errors;
}
}  // namespace

namespace {
// Another user than the owner of the files a test makes: nobody, when the tests run as root
// (whom no permission stops), through this launcher; the user itself otherwise, from whom the
// files are then locked (mode 0).
bool AsRoot() {
    // The effective user is asked for, as that is the one file permission checks go by.
    return geteuid() == 0;
}

std::string AnotherUser() {
    // The ids must match those given to chown below, and root's supplementary groups are dropped
    // so that they grant no access. An empty prefix starts the program as the current user.
    return AsRoot() ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
}

// Each case locks one file and runs a command that would want to replace it. The player can still
// change the folder, and so could rename or delete the file without being able to read it; the
// test demands that this does not happen.
TEST_F(DataFolder, FilesThePlayerMayNotReadAreNeverSetAsideOrReplaced) {
    // Level 1 won here makes a best run of it; the save is then set back to level 1, 40 diamonds.
    ASSERT_EQ(Run("play --headless --autopilot --levels 1 --seed 3 --data-dir @").status, 0);
    ASSERT_TRUE(fs::exists(data / "BestRun.1.run"));
    ASSERT_EQ(Run("save write --data-dir @", Record(1, 40)).status, 0);
    struct Case {
        const char* name;
        const char* locked;  // the file the player may not read
        const char* words;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"play on the save", "PlayerData.game",
         "play --headless --autopilot --levels 1 --seed 3 --data-dir @",
         "/PlayerData.game: Permission denied; left as it is"},
        {"save write over the save", "PlayerData.game", "save write --data-dir @",
         "lanechase save: nothing written: cannot open "},
        {"play on the best run", "BestRun.1.run",
         "play --headless --autopilot --levels 1 --seed 3 --data-dir @",
         "lanechase play: best run not kept: cannot open "},
    };
    // The folder is the player's; a file in it is another user's (root's, mode 0600, as a
    // `sudo lanechase play` leaves it), or locked from the player.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    if (AsRoot()) {
        // Only the folder changes hands. The files in it stay root's, which is what locks the
        // player out at mode 0600.
        ASSERT_EQ(chown(data.c_str(), 65534, 65534), 0);
    }
    for (const Case& c : cases) {
        // Both modes are set anew for each case, which lifts the lock of the case before. In the
        // first case as root, the save gets 0600 and the best run 0604; for an ordinary user the
        // save gets 0000 instead.
        for (const char* name : {"PlayerData.game", "BestRun.1.run"}) {
            const fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
            const fs::perms locked = AsRoot() ? own : fs::perms::none;
            fs::permissions(data / name,
                            name == std::string(c.locked) ? locked : own | fs::perms::others_read);
        }
        const std::string kept = ReadWhole(data / c.locked);
        std::set<std::string> before;
        for (const auto& entry : fs::directory_iterator(data))
            before.insert(entry.path().filename());

        const std::string in = (folder / "input.txt").string();
        std::ofstream(in) << Record(9, 90);
        std::string words = c.words;
        // Done by hand because Run cannot pass a launcher on to RunProgram. The words of each case
        // hold exactly one "@".
        words.replace(words.find('@'), 1, data.string());
        const ProgramRun run =
            RunProgram(words + " <" + in, (folder / "errors.txt").string(), AnotherUser());
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.name << ": " << run.errors;
        EXPECT_NE(run.errors.find((data / c.locked).string() + ": Permission denied"),
                  std::string::npos)
            << c.name << ": " << run.errors;
        EXPECT_EQ(ReadWhole(data / c.locked), kept) << c.name;
        std::set<std::string> after;
        for (const auto& entry : fs::directory_iterator(data))
            after.insert(entry.path().filename());
        // Nothing set aside, nothing new but the lock file.
        after.erase(std::string(FolderLock::FileName));
        // Taken out of both sets, since the lock file may already be there before the command or
        // appear during it.
        before.erase(std::string(FolderLock::FileName));
        EXPECT_EQ(after, before) << c.name;
    }
}

// Removing a file's name does not end a lock held on the open file, but a newcomer would create
// and lock a new file under that name. Both a second game and a write must still be turned away.
TEST_F(DataFolder, ALockFileRemovedWhileAGamePlaysLetsNoSecondWriterIn) {
    const pid_t game = Start(
        {Program(), "play", "--headless", "--frames", "1000000000", "--data-dir", data.string()});
    ASSERT_GT(game, 0);
    // The lock file may be removed only once the game holds the folder; any earlier and the game
    // could simply make it afterwards.
    for (int tries = 0;; ++tries) {
        ASSERT_LT(tries, 3000) << "the game does not hold its data folder";
        FolderLock probe;
        std::string error;
        if (probe.Take(data.string(), FolderLock::Mode::Shared, error) ==
            FolderLock::Result::Busy) {
            break;
        }
        probe = FolderLock();
        ASSERT_FALSE(Ended(game)) << ReadWhole(folder / "errors-0");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // remove returns false when there was nothing to remove, so this also proves that the lock
    // file was there.
    ASSERT_TRUE(fs::remove(data / FolderLock::FileName));
    const ProgramRun second = Run("play --headless --frames 10 --data-dir @");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.errors.find("is in use by another lanechase"), std::string::npos)
        << second.errors;
    const ProgramRun write = Run("save write --data-dir @", Record(9, 90));
    EXPECT_EQ(write.status, 1);
    EXPECT_NE(write.errors.find("nothing written: a game is playing on "), std::string::npos)
        << write.errors;
}

TEST_F(DataFolder, AGameStartRemovesTheTemporariesOfDeadWritersOfEveryFile) {
    fs::create_directories(data);
    // Names for the save, a best run and the session, with different endings after ".tmp" and one
    // with none, so the cleanup cannot depend on a single file or on a suffix being present.
    const std::vector<std::string> leftovers = {"PlayerData.game.tmp.k1lled",
                                                "BestRun.2.run.tmp.Ab12Cd",
                                                "session.run.tmp.zz99zz", "BestRun.7.run.tmp"};
    for (const std::string& name : leftovers) std::ofstream(data / name) << "torn remains";
    std::ofstream(data / "notes.txt") << "the player's own";
    ASSERT_EQ(Run("play --headless --frames 10 --data-dir @").status, 0);
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
    // The cleanup must go by name: a file that is not a temporary stays, even though the game did
    // not write it.
    EXPECT_TRUE(fs::exists(data / "notes.txt"));
}
}  // namespace

// What every command does with the files it writes and the output it prints, when the path
// names something other than a file, a link, a full disk or a file size limit: nothing is
// replaced that is not a file, a link is written through and stays, and every failure is said
// with status 1.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
namespace fs = std::filesystem;

// A command that writes the file "@/OUT" ("@" stands for the test's folder).
struct Writer {
    // Appears in failure messages, and the link test also compares it to leave one row out.
    const char* name;
    // Command line for Run, which fills in the "@" and "OUT" placeholders before starting the
    // program.
    const char* words;
};

// Some rows write to the bare name and the others add .png, so a test that prepares the target
// beforehand has to prepare both names.
const std::vector<Writer> writers = {
    {"play --record", "play --headless --frames 3 --record @/OUT"},
    {"save write", "save write @/OUT <@/save.json"},
    {"course --png", "course --level 1 --seed 1 --png @/OUT.png"},
    {"replay --png", "replay @/record.run --png @/OUT.png"},
    {"icon", "icon --size 16 --out @/OUT.png"},
    {"screenshot", "screenshot --out @/OUT.png"},
};

class OutputPath : public ::testing::Test {
  protected:
    // The variable is set in the test process, so the programs it starts inherit it and keep their
    // data inside the temporary folder.
    void SetUp() override {
        fs::create_directories(folder / "data");
        setenv("LANECHASE_DATA_DIR", (folder / "data").c_str(), 1);
        // Input for the "save write" row, which reads it through a shell redirection.
        std::ofstream(folder / "save.json")
            << R"({"currentCharacter":"Slime1","ownedCharacters":["Slime1"],"currentLevel":3,)"
               R"("currentDiamond":30,"bestScore":0,"noAds":false,"audioOn":true})";
        // Input for the "replay --png" row, which needs an existing record to draw.
        fs::copy_file(fs::path(LANECHASE_TEST_DATA) / "../record/records/autopilot.run",
                      folder / "record.run");
    }
    // The environment belongs to the whole test process and would otherwise still name this test's
    // folder in later tests.
    void TearDown() override { unsetenv("LANECHASE_DATA_DIR"); }

    // `words` with "@" as the folder and "OUT" as `out`.
    ProgramRun Run(std::string words, const std::string& out = "",
                   const std::string& launcher = "") const {
        // Each pass searches from the start again, so `out` must not itself contain "OUT". Doing
        // this before "@" keeps the folder's own path out of the search. With `out` as "k0",
        // "--out @/OUT.png" becomes "--out @/k0.png"; the lower-case option is not matched.
        for (size_t at; (at = words.find("OUT")) != std::string::npos;) words.replace(at, 3, out);
        for (size_t at; (at = words.find('@')) != std::string::npos;)
            words.replace(at, 1, folder.string());
        // The error text is kept in the test's folder, so names that a test looks for there must
        // not match errors.txt.
        return RunProgram(words, (folder / "errors.txt").string(), launcher);
    }

    // Makes `name` (and `name`.png) in the folder as a thing of `kind`.
    void Make(const std::string& kind, const std::string& name) const {
        // Both names are made because a writer may use either one. The function returns void
        // because the ASSERT macros leave it with a plain return.
        for (const fs::path& path : {folder / name, folder / (name + ".png")}) {
            if (kind == "a FIFO") {
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            } else if (kind == "a folder") {
                fs::create_directory(path);
            } else if (kind == "a device") {
                // Creating a device node takes privileges, so a link to an existing character
                // device stands in for one.
                fs::create_symlink("/dev/null", path);
            } else {
                // Binding a Unix socket to a path is what creates the socket file.
                const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                const std::string text = path.string();
                // The path must fit the fixed array. The strict comparison leaves at least one of
                // the zeroes from the initialisation as the terminator.
                ASSERT_LT(text.size(), sizeof address.sun_path);
                std::copy(text.begin(), text.end(), address.sun_path);
                ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                          0);
                // Closing the descriptor does not remove the socket file, which stays until it is
                // unlinked.
                close(sock);
            }
        }
    }

    // Tells whether a path is still what Make created. A folder must also be empty, so a file left
    // inside it counts as a change.
    static bool Still(const std::string& kind, const fs::path& path) {
        if (kind == "a FIFO") return fs::is_fifo(path);
        if (kind == "a folder") return fs::is_directory(path) && fs::is_empty(path);
        // is_symlink looks at the link itself while is_character_file follows it. Together they
        // notice both a link replaced by a file and a link that leads elsewhere.
        if (kind == "a device") return fs::is_symlink(path) && fs::is_character_file(path);
        return fs::is_socket(path);
    }

    // Must stay above `folder`, which is initialised from it; members are initialised in the order
    // of their declaration.
    TestSupport::TemporaryFolder temporary;
    const fs::path folder = temporary.path();
};

// One pair of paths per kind serves all the writers in turn, which works because no writer may
// change them.
TEST_F(OutputPath, WhatIsNoFileIsRefusedBeforeAnyWorkAndStaysAsItWas) {
    const std::vector<std::string> kinds = {"a FIFO", "a folder", "a device", "a socket"};
    for (const std::string& kind : kinds) {
        // The index comes from the element's address, so the loop has to go by reference. "a
        // device" is the third entry and gives k2, a name without the spaces that would split the
        // command line.
        const std::string name = "k" + std::to_string(&kind - kinds.data());
        Make(kind, name);
        for (const Writer& writer : writers) {
            const ProgramRun run = Run(writer.words, name);
            const std::string what = std::string(writer.name) + " into " + kind;
            EXPECT_EQ(run.status, 1) << what << ": " << run.errors;
            EXPECT_NE(run.errors.find(" is " + kind + ", not a regular file"), std::string::npos)
                << what << ": " << run.errors;
            // The text stops before any extension, so it matches both k0 and k0.png.
            EXPECT_NE(run.errors.find("cannot write " + folder.string() + "/" + name),
                      std::string::npos)
                << what << ": " << run.errors;
            // Before any work: nothing played, printed or drawn.
            EXPECT_EQ(run.output, "") << what;
            // Both paths are checked after each writer, whichever of them it was given.
            EXPECT_TRUE(Still(kind, folder / name) && Still(kind, folder / (name + ".png")))
                << what;
        }
    }
}

TEST_F(OutputPath, ALinkIsWrittenThroughAndStays) {
    fs::create_directory(folder / "synced");
    for (const Writer& writer : writers) {
        if (std::string(writer.name) == "screenshot") continue;  // needs OpenGL; the same path
        // The first two letters of the command keep the names apart, as in link-pl and link-sa.
        // They must differ, since create_symlink throws when the path exists.
        const std::string name = std::string("link-") + writer.words[0] + writer.words[1];
        // The link and its .png twin, each to a file not yet there.
        for (const std::string& link : {name, name + ".png"}) {
            // A relative target is resolved from the folder that holds the link, not from the
            // working directory.
            fs::create_symlink("synced/" + link, folder / link);
        }
        const ProgramRun run = Run(writer.words, name);
        EXPECT_EQ(run.status, 0) << writer.name << ": " << run.errors;
        int written = 0;
        for (const std::string& link : {name, name + ".png"}) {
            EXPECT_TRUE(fs::is_symlink(folder / link)) << writer.name;
            if (fs::exists(folder / "synced" / link)) {
                ++written;
                EXPECT_GT(fs::file_size(folder / "synced" / link), 0u) << writer.name;
            }
        }
        // Each command writes one of the two names, so exactly one target may appear. None would
        // mean the link was not followed.
        EXPECT_EQ(written, 1) << writer.name;
    }
}

// Every write to /dev/full fails as if the disk had no space left, so each printer meets the
// failure without a disk being filled.
TEST_F(OutputPath, AFailedWriteOfTheStandardOutputIsSaidWithStatusOne) {
    const std::vector<Writer> printers = {
        {"play", "play --headless --autopilot --levels 1 --seed 3"},
        {"save show", "save show @/saved.game"},
        {"replay", "replay @/level.run --headless"},
        {"course", "course --level 1 --seed 1"},
        {"course --summary", "course --level 1 --seed 1 --summary"},
        {"difficulty", "difficulty --levels 1 --seeds 1 --hands perfect"},
        {"a command's usage", "course --help"},
        {"the list", "--help"},
    };
    // Makes the inputs for the "save show" and "replay" rows. Without them those rows would fail
    // over a missing file rather than over the output.
    ASSERT_EQ(Run("save write @/saved.game <@/save.json").status, 0);
    ASSERT_EQ(Run("play --headless --autopilot --levels 1 --seed 3 --record @/level.run").status,
              0);
    for (const Writer& printer : printers) {
        // Only the standard output is redirected, so the message can still be read from the
        // errors.
        const ProgramRun run = Run(std::string(printer.words) + " >/dev/full");
        EXPECT_EQ(run.status, 1) << printer.name << ": " << run.errors;
        EXPECT_NE(run.errors.find("cannot write the standard output"), std::string::npos)
            << printer.name << ": " << run.errors;
    }
}

// Two blocks of 512 bytes allow 1024 bytes for each file the command writes.
TEST_F(OutputPath, AFileOverTheSizeLimitIsAnErrorSaidAndLeavesNoTemporary) {
    const std::vector<Writer> large = {
        {"play --record", "play --headless --autopilot --levels 1 --seed 3 --record @/OUT"},
        {"icon", "icon --size 512 --out @/OUT.png"},
    };
    for (const Writer& writer : large) {
        // Blocks of 512 bytes: a level's record and the icon are larger, the errors are not.
        const ProgramRun run = Run(writer.words, "big", "ulimit -f 2;");
        // Passing the limit raises a signal that by default ends the process. Status 1 with a
        // message therefore needs the write to return its error to the program instead.
        EXPECT_EQ(run.status, 1) << writer.name << ": " << run.errors;
        EXPECT_NE(run.errors.find("cannot write " + folder.string() + "/big"), std::string::npos)
            << writer.name << ": " << run.errors;
        EXPECT_NE(run.errors.find("File too large"), std::string::npos)
            << writer.name << ": " << run.errors;
        // Searching for "big" anywhere in a name finds a partly written target as well as a
        // temporary named after it.
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find("big"), std::string::npos)
                << writer.name << ": " << entry.path();
        }
    }
}
}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Storage.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct StorageTest : ::testing::Test {
    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lanechase-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* name : {"LANECHASE_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            savedEnvironment.emplace_back(name,
                                          value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        Storage::SetDataFolder("");
        Storage::SetFaultHook({});
        Storage::SetChangeListener({});
        for (const auto& [name, value] : savedEnvironment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        fs::remove_all(root);
    }

    void SetEnvironment(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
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
        std::optional<std::string> folder = Storage::DataFolder(error);
        ASSERT_TRUE(folder) << c.name << ": " << error;
        EXPECT_EQ(*folder, c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(*folder)) << c.name;
    }
    struct stat info {};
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
    for (const Case& c : std::vector<Case>{
             {"a file in the way", (root / "file").string(), std::nullopt, "is not a folder"},
             {"a file as parent", (root / "file/sub").string(), std::nullopt,
              "cannot make the folder"},
             {"nothing set", std::nullopt, std::nullopt, "nor HOME is set"}}) {
        SetEnvironment("LANECHASE_DATA_DIR", c.dataDir);
        SetEnvironment("XDG_DATA_HOME", std::nullopt);
        SetEnvironment("HOME", c.home);
        std::string error;
        EXPECT_FALSE(Storage::DataFolder(error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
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
    // A temporary left by a crash is simply overwritten.
    WriteText(root / "save.tmp", "torn remains of an earlier try");
    ASSERT_TRUE(Storage::ReplaceFile(path.string(), Bytes("second"), error)) << error;
    EXPECT_EQ(Contents(path), "second");
    EXPECT_FALSE(fs::exists(root / "save.tmp"));
}

TEST_F(StorageTest, AFailedStepKeepsTheOldFileWhole) {
    fs::path path = root / "save";
    WriteText(path, "old content");
    for (Storage::Step failing :
         {Storage::Step::Write, Storage::Step::Flush, Storage::Step::Rename}) {
        std::vector<Storage::Step> asked;
        Storage::SetFaultHook([&](Storage::Step step) {
            asked.push_back(step);
            return step == failing;
        });
        std::string error;
        EXPECT_FALSE(
            Storage::ReplaceFile(path.string(), Bytes("new content, longer than the old"), error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Contents(path), "old content") << int(failing);
        EXPECT_FALSE(fs::exists(root / "save.tmp")) << int(failing);
        EXPECT_EQ(asked.back(), failing);
    }
}

TEST_F(StorageTest, ReplaceFileFailsInAFolderThatIsNotThere) {
    std::string error;
    EXPECT_FALSE(Storage::ReplaceFile((root / "none/save").string(), Bytes("x"), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(StorageTest, RenameFileReplacesTheTarget) {
    WriteText(root / "a", "new");
    WriteText(root / "b", "older");
    std::string error;
    ASSERT_TRUE(Storage::RenameFile((root / "a").string(), (root / "b").string(), error)) << error;
    EXPECT_FALSE(fs::exists(root / "a"));
    EXPECT_EQ(Contents(root / "b"), "new");
    EXPECT_FALSE(Storage::RenameFile((root / "a").string(), (root / "b").string(), error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
}

TEST_F(StorageTest, TheChangeListenerHearsEachRenameThatHappened) {
    std::vector<std::string> told;
    Storage::SetChangeListener([&](const std::string& folder) { told.push_back(folder); });
    const std::string folder = root.string();
    std::string error;
    ASSERT_TRUE(Storage::ReplaceFile((root / "save").string(), Bytes("one"), error)) << error;
    ASSERT_TRUE(Storage::RenameFile((root / "save").string(), (root / "kept").string(), error))
        << error;
    EXPECT_EQ(told, (std::vector<std::string>{folder, folder}));

    // Failures change nothing on the disk, so nobody is told.
    Storage::SetFaultHook([](Storage::Step step) { return step == Storage::Step::Rename; });
    EXPECT_FALSE(Storage::ReplaceFile((root / "save").string(), Bytes("two"), error));
    EXPECT_FALSE(Storage::RenameFile((root / "none").string(), (root / "kept").string(), error));
    EXPECT_EQ(told.size(), 2u);
}

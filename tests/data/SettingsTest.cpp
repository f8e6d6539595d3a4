// The settings file: stored beside the save and apart from it, read back as written, and any
// file that is not a settings object giving the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/SaveSystem.h"
#include "data/Settings.h"
#include "platform/storage/Storage.h"
#include "support/TemporaryDataFolder.h"

namespace {
namespace fs = std::filesystem;

// Reads the file byte for byte. A path that cannot be opened gives an empty vector and no error,
// so a caller that compares two reads has to rule out empty ones first.
std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream is closed at the end of the statement, so the text has reached the file
// before the next Load. Opening it drops whatever the file held, and binary mode keeps a newline
// as one byte on every platform.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

TEST(Settings, AreStoredInAFileOfTheirOwnAndReadBack) {
    const TestSupport::TemporaryDataFolder folder;
    std::string problem;
    EXPECT_EQ(Settings::Load(problem), Assists{}) << "no file: the defaults";
    EXPECT_EQ(problem, "") << "a missing file is no problem";

    PlayerData record;
    record.currentLevel = 4;
    const fs::path save = fs::path(folder.path()) / SaveSystem::FileName;
    std::string written;
    ASSERT_TRUE(Storage::ReplaceFile(save.string(), SaveSystem::Encode(record), written))
        << written;
    // Taken once before any settings are stored. The check for empty gives the comparison in the
    // loop its meaning, as two failed reads would be equal too.
    const std::vector<uint8_t> saved = FileBytes(save);
    ASSERT_FALSE(saved.empty());

    // The defaults have to stay last: the comparison with Encode({}) after the loop reads what the
    // final Store left in the file.
    for (const Assists& assists : {Assists{.sensitivity = 0.625f, .steeringHelp = true},
                                   Assists{.sensitivity = 2}, Assists{}}) {
        std::string error;
        ASSERT_TRUE(Settings::Store(assists, error)) << error;
        EXPECT_EQ(Settings::Load(problem), assists);
        EXPECT_EQ(problem, "");
        EXPECT_EQ(FileBytes(save), saved) << "the save's bytes are untouched";
    }
    const fs::path path = fs::path(folder.path()) / Settings::FileName;
    EXPECT_EQ(FileBytes(path), Settings::Encode({}));
    // Either line alone, the other at its default, as a person might write it.
    WriteFile(path, "sensitivity 1.5\n");
    EXPECT_EQ(Settings::Load(problem), Assists{.sensitivity = 1.5f});
    WriteFile(path, "steering-help on");
    EXPECT_EQ(Settings::Load(problem), Assists{.steeringHelp = true});
    EXPECT_EQ(problem, "");
    // Nothing but the two files is left behind (no temporary of the writes).
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// One unreadable file: `text` is its whole content, and `name` ends the test's name, where
// GoogleTest takes letters, digits and underscores but no spaces.
struct Damaged {
    const char* name;
    std::string text;
};

class DamagedSettings : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedSettings, GiveTheDefaultsAndSayWhy) {
    const TestSupport::TemporaryDataFolder folder;
    const fs::path path = fs::path(folder.path()) / Settings::FileName;
    WriteFile(path, GetParam().text);
    std::string problem;
    EXPECT_EQ(Settings::Load(problem), Assists{});
    // The message has to name the file's path; the rest of its wording is left free.
    EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
    // Unread, the file is left as it is; the next change replaces it.
    std::string error;
    ASSERT_TRUE(Settings::Store({.steeringHelp = true}, error)) << error;
    EXPECT_EQ(Settings::Load(problem), (Assists{.steeringHelp = true}));
}

// Several cases begin with a good line, such as "steering-help on" before a sensitivity of 2.5.
// They still expect plain defaults, so one bad line discards the whole file. "Binary" passes its
// length of 8 because its first byte is zero, which would otherwise end the string at once.
// "TooLarge" is 17 good bytes followed by 5000 more.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettings,
    ::testing::Values(Damaged{"Empty", ""}, Damaged{"Cut", "steering-help o"},
                      Damaged{"NoValue", "steering-help\n"},
                      Damaged{"HelpInWords", "steering-help yes\n"},
                      Damaged{"HelpTwice", "steering-help on\nsteering-help off\n"},
                      Damaged{"SensitivityInWords", "sensitivity fast\n"},
                      Damaged{"SensitivityTooHigh", "steering-help on\nsensitivity 2.5\n"},
                      Damaged{"SensitivityTooLow", "sensitivity 0.25\n"},
                      Damaged{"SensitivityNotFinite", "sensitivity inf\n"},
                      Damaged{"SensitivitySigned", "sensitivity -1\n"},
                      Damaged{"ABlankLine", "steering-help on\n\nsensitivity 1\n"},
                      Damaged{"AnotherSetting", "steering-help on\nturbo on\n"},
                      Damaged{"TwoSpaces", "steering-help  on\n"},
                      Damaged{"Json", "{\"steeringHelp\": true}"},
                      Damaged{"Binary", std::string("\0\xff\x01LCRUN", 8)},
                      Damaged{"TooLarge", "steering-help on\n" + std::string(5000, '#')}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

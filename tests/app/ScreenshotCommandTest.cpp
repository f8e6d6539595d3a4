// `lanechase screenshot` run as a program: a PNG of the size asked, the same for the same seed
// and touches, the player's save left alone, and a clear message with status 2 for bad options.
#include <gtest/gtest.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
class ScreenshotCommand : public ::testing::Test {
  protected:
    // The folder must exist before the program runs, because a later check asks whether it is
    // empty, and is_empty throws for a missing path.
    void SetUp() override { std::filesystem::create_directories(folder / "data"); }

    // `lanechase screenshot` with `options`; "@" in them stands for the test's folder.
    ProgramRun Run(std::string options) const {
        for (size_t at; (at = options.find('@')) != std::string::npos;)
            options.replace(at, 1, folder.string());
        // The data folder is appended last, so the row that ends in --after is followed by
        // --data-dir. That option must be reported as lacking a value rather than take the next
        // option for it.
        return RunProgram("screenshot " + options + " --data-dir " + (folder / "data").string(),
                          (folder / "errors.txt").string());
    }

    // Declared before the path that is taken from it, since members are initialised in this order.
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
};
}  // namespace

TEST_F(ScreenshotCommand, BadCommandLinesSayWhatIsWrongWithStatusTwo) {
    // The second line goes back from frame 5 to frame 2, which is the mistake its row expects to
    // be reported by line number.
    std::ofstream(folder / "bad-script.txt") << "at 5 up\nat 2 up\n";
    // Several rows lie just outside a range: 8 is below 16, 9000 above 8192, and 4294967296 is one
    // more than the highest seed. The size 1OOx200 has capital letters O in place of zeros.
    struct Case {
        const char* options;
        const char* says;
    } cases[] = {
        {"", "--out FILE.png is needed"},
        {"--out @/shot.jpg", "--out takes the name of a .png file, not '"},
        {"--out .png", "--out takes the name of a .png file"},
        {"--out @/shot.png --size 100", "--size takes WIDTHxHEIGHT, each from 16 to 8192"},
        {"--out @/shot.png --size 8x100", "not '8x100'"},
        {"--out @/shot.png --size 100x9000", "not '100x9000'"},
        {"--out @/shot.png --size 1OOx200", "not '1OOx200'"},
        {"--out @/shot.png --size 100x200x3", "not '100x200x3'"},
        {"--out @/shot.png --frames -1", "--frames takes a whole number from 0"},
        {"--out @/shot.png --seed 4294967296", "--seed takes a whole number from 0 to 4294967295"},
        {"--out @/shot.png --quality -1", "--quality takes a whole number from 0 to 5, not '-1'"},
        {"--out @/shot.png --quality 1.5", "--quality takes a whole number from 0 to 5"},
        {"--out @/shot.png --autopilot --script @/bad-script.txt", "give one of them"},
        {"--out @/shot.png --tap PlayerInterface --autopilot", "give one of them"},
        {"--out @/shot.png --script @/no-script.txt", "cannot read the touch script"},
        {"--out @/shot.png --script @/bad-script.txt", "line 2: frame 2 comes before"},
        {"--out @/shot.png --after", "--after needs a value"},
        {"--out @/shot.png --colour red", "unknown option '--colour'"},
    };
    // The row that combines --autopilot with the bad script expects the conflict to be named, not
    // the mistake inside the script.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun outcome = Run(c.options);
        EXPECT_EQ(2, outcome.status);
        EXPECT_NE(std::string::npos, outcome.errors.find(c.says)) << outcome.errors;
        // A bad command line must also bring the usage text, beside the message about the option.
        EXPECT_NE(std::string::npos, outcome.errors.find("usage: lanechase screenshot"));
        EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
    }
}

// Checks the picture by decoding it and the repeatability by comparing the files of two runs with
// equal options.
TEST_F(ScreenshotCommand, DrawsTheGameAtTheSizeAskedTheSameEveryTime) {
    const ProgramRun first = Run("--out @/first.png --size 270x480 --frames 5 --seed 3");
    ASSERT_EQ(0, first.status) << first.errors;
    EXPECT_NE(std::string::npos, first.output.find("270x480 after 5 frames")) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("draw calls")) << first.output;

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels per pixel whatever the file holds, so pixel i
    // starts at byte i * 4.
    stbi_uc* pixels = stbi_load((folder / "first.png").c_str(), &width, &height, &channels, 4);
    // Stops here if the picture cannot be decoded, because the loop below reads through this
    // pointer.
    ASSERT_NE(nullptr, pixels);
    EXPECT_EQ(270, width);
    EXPECT_EQ(480, height);
    std::set<uint32_t> colours;
    for (int i = 0; i < width * height; ++i) {
        // Packs red, green and blue into one number and leaves alpha out. Red 255, green 128 and
        // blue 0 give 0xFF8000.
        colours.insert(static_cast<uint32_t>(pixels[i * 4]) << 16 | pixels[i * 4 + 1] << 8 |
                       pixels[i * 4 + 2]);
    }
    stbi_image_free(pixels);
    // A picture of one flat colour would have the right size too, so the number of distinct
    // colours is checked as well.
    EXPECT_GT(colours.size(), 16u) << "a blank picture";

    ASSERT_EQ(0, Run("--out @/second.png --size 270x480 --frames 5 --seed 3").status);
    EXPECT_EQ(ReadWhole(folder / "first.png"), ReadWhole(folder / "second.png"));
    // The shot plays a fresh game in memory: the player's save is neither read nor written.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "data"));
}

// Draws the same moment of the same game at both ends of the quality range, so quality is the only
// thing that differs between the two files.
TEST_F(ScreenshotCommand, ARungOfDrawingQualityChangesThePictureNotItsSize) {
    for (const char* rung : {"0", "5"}) {
        SCOPED_TRACE(rung);
        const ProgramRun run = Run(std::string("--out @/quality-") + rung +
                                   ".png --size 270x480 --autopilot --frames 200 --seed 3 "
                                   "--quality " +
                                   rung);
        // Fatal, because the files written here are compared after the loop.
        ASSERT_EQ(0, run.status) << run.errors;
        EXPECT_NE(std::string::npos, run.output.find("270x480 after")) << run.output;
    }
    // The best rung's picture is the default's.
    ASSERT_EQ(0,
              Run("--out @/default.png --size 270x480 --autopilot --frames 200 --seed 3").status);
    EXPECT_EQ(ReadWhole(folder / "default.png"), ReadWhole(folder / "quality-5.png"));
    // Shows that the option has an effect; the equality above would also hold if the option were
    // ignored.
    EXPECT_NE(ReadWhole(folder / "quality-0.png"), ReadWhole(folder / "quality-5.png"));
}

// These command lines are well formed and fail only once the game or the file system is asked,
// hence status 1 instead of the 2 for bad options.
TEST_F(ScreenshotCommand, WhatCannotBeDoneEndsWithStatusOne) {
    struct Case {
        const char* options;
        const char* says;
    } cases[] = {
        {"--out @/shot.png --tap StartSegment", "'StartSegment' is no control of the UI to tap"},
        {"--out @/no-folder/shot.png", "/no-folder/shot.png: there is no folder "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun outcome = Run(c.options);
        EXPECT_EQ(1, outcome.status);
        EXPECT_NE(std::string::npos, outcome.errors.find(c.says)) << outcome.errors;
    }
}

// Plays two levels into the data folder first, then takes shots that read that folder. The level
// comes from the save unless --level names one.
TEST_F(ScreenshotCommand, TheGhostOfTheSavesLevelOrOfTheLevelAsked) {
    // Levels 1 and 2 won: the save is at level 3, and only level 2's best run is left.
    ASSERT_EQ(RunProgram("play --headless --autopilot --levels 2 --seed 2 --data-dir " +
                             (folder / "data").string(),
                         (folder / "errors.txt").string())
                  .status,
              0);
    // remove returns true only if the file was there, so this also checks that play kept a best
    // run for level 1. Afterwards a level that was won has none, which the second row needs.
    ASSERT_TRUE(std::filesystem::remove(folder / "data/BestRun.1.run"));
    ASSERT_TRUE(std::filesystem::exists(folder / "data/BestRun.2.run"));
    // Common to all rows, so the last two shots differ only in --ghost.
    const std::string run = "--autopilot --after PlayerInterface/CompleteBar --frames 340 --seed 1";
    struct Case {
        const char* options;
        int status;
        // Left empty for the rows that succeed, since an empty text is found in any output.
        const char* says;
    } cases[] = {
        {" --ghost --out @/saved.png", 1, "--ghost: no best run of level 3 is kept in "},
        {" --ghost --level 1 --out @/one.png", 1, "--ghost: no best run of level 1 is kept in "},
        {" --ghost --level 2 --out @/ghost.png", 0, ""},
        {" --level 2 --out @/level.png", 0, ""},
    };
    // Without --level the shot asks for level 3, which was reached but not played, so there is no
    // best run to show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun outcome = Run(run + c.options);
        EXPECT_EQ(outcome.status, c.status) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
    }
    // A missing ghost ends the command without leaving a picture that merely lacks it.
    EXPECT_FALSE(std::filesystem::exists(folder / "saved.png"));
    // The ghost of level 2 runs beside the runner.
    EXPECT_NE(ReadWhole(folder / "ghost.png"), ReadWhole(folder / "level.png"));
}

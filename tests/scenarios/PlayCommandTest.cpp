// `lanechase play` run as a program: one JSON line per level, the same lines for the same seed
// and input, and a clear message with status 2 for bad options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
// Runs `lanechase play` through RunProgram and judges it by its exit status, its output lines that
// open with '{' and its error text. Each test builds an option string, and the fixture adds a data
// folder below the test's temporary folder, runs the program and packs the result into an Outcome.
// The folder's name decides what carries over: runs under different names start from separate
// saves, while runs under one name share a save. Repeatability is checked by comparing whole lines
// between two runs, and the refusals of bad options by a table of option strings and message
// fragments.
struct Outcome {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

class PlayCommandTest : public ::testing::Test {
  protected:
    // `lanechase play --headless` with `options`, its save in a data folder of its own named
    // `data`.
    Outcome Play(const std::string& options, const std::string& data = "data") const {
        // Puts --headless first; a test that needs a run without it calls Run directly.
        return Run("--headless " + options, data);
    }
    Outcome Run(const std::string& options, const std::string& data) const {
        // The folder is kept between calls within a test, so a second run with the same `data`
        // finds what the first one saved.
        const std::filesystem::path dir = folder / data;
        std::filesystem::create_directories(dir);
        const ProgramRun run = RunProgram("play " + options + " --data-dir " + dir.string(),
                                          (folder / "errors.txt").string());
        Outcome outcome{run.status, {}, run.errors};
        std::istringstream out(run.output);
        for (std::string line; std::getline(out, line);) {
            // Other output is dropped here, so an empty `lines` means no level was reported, not
            // that the program printed nothing.
            if (line.starts_with('{')) outcome.lines.push_back(line);
        }
        return outcome;
    }

    // Must stay declared before `folder`: members are initialised in the order of declaration, and
    // `folder` takes its path from this one.
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
};

TEST_F(PlayCommandTest, TheSameSeedPlaysTheSameLevels) {
    // Two folders, because in a shared one the second run would go on from the first one's save
    // and its levels could differ.
    const Outcome first = Play("--autopilot --levels 2 --seed 11", "first");
    const Outcome second = Play("--autopilot --levels 2 --seed 11", "second");
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.lines, second.lines);
    for (const std::string& line : first.lines) {
        const nlohmann::json level = nlohmann::json::parse(line);
        for (const char* key : {"level", "result", "score", "winFactor", "diamondsPaid", "frames",
                                "obstaclesHit", "diamondsPicked", "shapes"}) {
            // Only the key's presence is checked; a null value passes as well, as winFactor has on
            // a lost level.
            EXPECT_TRUE(level.contains(key)) << key << " missing from " << line;
        }
    }
    EXPECT_EQ(nlohmann::json::parse(first.lines[0])["level"], 1) << "a fresh save";
}

TEST_F(PlayCommandTest, AHandOfZerosIsTheAutopilotsOwnAndAPersonsHandRepeatsToo) {
    const std::string game = "--autopilot --levels 2 --seed 5";
    const std::string person = " --reaction-ms 200 --aim-noise-px 20 --finger-speed 2000";
    const Outcome own = Play(game, "own");
    // Zeros given outright must play line for line like the options left out, so the defaults are
    // pinned too.
    const Outcome zeros =
        Play(game + " --reaction-ms 0 --aim-noise-px 0 --finger-speed 0", "zeros");
    const Outcome first = Play(game + person, "first");
    const Outcome second = Play(game + person, "second");
    ASSERT_EQ(own.status, 0) << own.errors;
    ASSERT_EQ(own.lines.size(), 2u);
    EXPECT_EQ(zeros.lines, own.lines);
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(second.lines, first.lines) << "its misses are drawn from the seed";
    EXPECT_NE(first.lines, own.lines) << "a person's hand plays otherwise";
}

TEST_F(PlayCommandTest, ALaterRunGoesOnFromTheSavedLevel) {
    // Both runs use the default folder "data", which is what hands the first run's save to the
    // second.
    const Outcome first = Play("--autopilot --levels 1 --seed 3");
    const Outcome second = Play("--autopilot --levels 1 --seed 3");
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(second.status, 0) << second.errors;
    const nlohmann::json a = nlohmann::json::parse(first.lines.at(0));
    const nlohmann::json b = nlohmann::json::parse(second.lines.at(0));
    // Either result is accepted: after a win on level 1 the second run must report level 2, after
    // a loss level 1 again.
    EXPECT_EQ(b["level"], a["level"].get<int>() + (a["result"] == "win" ? 1 : 0));
}

TEST_F(PlayCommandTest, AScriptedRunIsWrittenDownLikeTheAutopilotsAndRepeats) {
    // Level 1 opens on the tutorial: its play control comes up after 2 s; then a touch on empty
    // screen starts the run, and the finger stays put.
    const std::filesystem::path script = folder / "touches.txt";
    // The unnamed stream closes at the end of this statement, so the touches are on disk before
    // the program reads them.
    std::ofstream(script) << "at 150 down 540 360\nat 151 up\nat 200 down 540 700\n";
    const std::string options = "--script " + script.string() + " --levels 1 --seed 2";
    const Outcome first = Play(options, "first");
    const Outcome second = Play(options, "second");
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines, second.lines);
    const nlohmann::json level = nlohmann::json::parse(first.lines[0]);
    EXPECT_EQ(level["result"], "lose") << "a finger held still never steers";
    EXPECT_EQ(level["winFactor"], nullptr);
}

TEST_F(PlayCommandTest, WithoutANumberOfLevelsAScriptPlaysOnPastItsLastTouch) {
    // The finger lifts at frame 1500; the run, started at 200, has long been lost by 2100.
    const std::filesystem::path script = folder / "touches.txt";
    std::ofstream(script) << "at 150 down 540 360\nat 151 up\nat 200 down 540 700\nat 1500 up\n";
    // With no --levels given, the run must still end by itself with status 0 and report the one
    // lost level.
    const Outcome outcome = Play("--script " + script.string() + " --seed 2");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    ASSERT_EQ(outcome.lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(outcome.lines[0])["result"], "lose");
}

TEST_F(PlayCommandTest, StopsWithAMessageWhenTheLevelsDoNotEndInTime) {
    // Neither autopilot nor script is given, so no level is finished within the 300 frames; that
    // is status 1, apart from the 2 of refused options.
    const Outcome outcome = Play("--levels 1 --frames 300");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_NE(outcome.errors.find("0 of 1 levels"), std::string::npos) << outcome.errors;
}

struct BadOptions {
    const char* name;
    const char* options;
    // A fragment looked for anywhere in the error text, so the wording around it may change
    // freely.
    const char* message;
};

class BadOptionsTest : public PlayCommandTest, public ::testing::WithParamInterface<BadOptions> {};

TEST_P(BadOptionsTest, AreRefusedWithStatusTwo) {
    // Calls Run, not Play, so each row spells out --headless itself and ScriptInAWindow can leave
    // it out.
    const Outcome outcome = Run(GetParam().options, "data");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_NE(outcome.errors.find(GetParam().message), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("usage: lanechase play"), std::string::npos);
}

// Row names become part of the test names, so they must be unique and made of letters, digits or
// underscores. The numeric rows cover a count of 0, values outside the range on either side (-5
// below 0, 5000 above 1080) and a word in place of a number.
INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionsTest,
    ::testing::Values(
        BadOptions{"AutopilotAndScript", "--headless --autopilot --script x",
                   "both touch the screen"},
        BadOptions{"SteeringWithoutAutopilot", "--headless --no-steering", "option of --autopilot"},
        BadOptions{"NoLevels", "--headless --autopilot --levels 0",
                   "--levels takes a whole number"},
        BadOptions{"NegativeSeed", "--headless --autopilot --seed -1",
                   "--seed takes a whole number"},
        BadOptions{"MissingScript", "--headless --script /nonexistent/touches", "cannot read"},
        BadOptions{"ScriptInAWindow", "--script touches.txt", "with --headless only"},
        BadOptions{"UnknownOption", "--headless --autopilot --fast", "unknown option '--fast'"},
        BadOptions{"HandWithoutAutopilot", "--headless --reaction-ms 200",
                   "--reaction-ms is an option of --autopilot"},
        BadOptions{"NegativeReaction", "--headless --autopilot --reaction-ms -5",
                   "--reaction-ms takes a whole number from 0 to 2000, not '-5'"},
        BadOptions{"AimNoiseTooWide", "--headless --autopilot --aim-noise-px 5000",
                   "--aim-noise-px takes a whole number from 0 to 1080"},
        BadOptions{"FingerSpeedInWords", "--headless --autopilot --finger-speed fast",
                   "--finger-speed takes a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

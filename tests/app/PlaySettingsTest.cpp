// `lanechase play` with the player's settings: the settings screen's choices stored in a file of
// their own (the save's bytes as they would be without them), read by the next game, written
// into its run record so that a replay plays with them, and a damaged file giving the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "record/RunRecord.h"
#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
namespace fs = std::filesystem;

// A new player's game on the reference screen: the tutorial's Play, then (with `settings`) the
// menu's settings button, steering help on, the sensitivity a step down, and back.
std::string Script(bool settings) {
    std::string script = "at 200 down 540 360\nat 201 up\n";
    if (settings) {
        script +=
            "at 260 down 120 1600\nat 261 up\nat 300 down 540 1120\nat 301 up\n"
            "at 330 down 270 630\nat 331 up\nat 360 down 120 1780\nat 361 up\n";
    }
    return script;
}

std::optional<RunRecord> Record(const fs::path& path) {
    const std::string bytes = ReadWhole(path);
    std::string error;
    std::optional<RunRecord> record =
        RunRecord::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
    EXPECT_TRUE(record) << error;
    return record;
}

class PlaySettings : public ::testing::Test {
  protected:
    ProgramRun Play(const std::string& words) {
        return RunProgram(words, (folder / "errors.txt").string(), "timeout 300");
    }
    // Plays the script on `data`; the status.
    int PlayScript(const fs::path& data, bool settings) {
        const fs::path script = folder / (settings ? "settings.txt" : "plain.txt");
        std::ofstream(script) << Script(settings);
        const ProgramRun run = Play("play --headless --script " + script.string() +
                                    " --frames 400 --data-dir " + data.string());
        EXPECT_EQ(run.errors, "");
        return run.status;
    }

    TestSupport::TemporaryFolder temporary;
    const fs::path folder = temporary.path();
};

TEST_F(PlaySettings, AreStoredApartReadByTheNextGameAndReplayedWithItsRecord) {
    const fs::path chosen = folder / "chosen";
    const fs::path plain = folder / "plain";
    ASSERT_EQ(PlayScript(chosen, true), 0);
    ASSERT_EQ(PlayScript(plain, false), 0);
    EXPECT_EQ(ReadWhole(chosen / "Settings.txt"), "steering-help on\nsensitivity 0.75\n");
    EXPECT_FALSE(fs::exists(plain / "Settings.txt")) << "nothing chosen, nothing written";
    const std::string save = ReadWhole(chosen / "PlayerData.game");
    ASSERT_FALSE(save.empty());
    EXPECT_EQ(save, ReadWhole(plain / "PlayerData.game")) << "the save knows nothing of them";

    // The next game plays with them and writes them at its record's start.
    const fs::path path = folder / "assisted.run";
    ProgramRun run = Play("play --headless --autopilot --levels 1 --seed 2 --record " +
                          path.string() + " --data-dir " + chosen.string());
    ASSERT_EQ(run.status, 0) << run.errors;
    std::optional<RunRecord> record = Record(path);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->format, 3);
    ASSERT_FALSE(record->events.empty());
    const RunRecord::Event& first = record->events.front();
    EXPECT_EQ(first.frame, 0u);
    EXPECT_EQ(first.kind, RunRecord::Event::Kind::Assists);
    EXPECT_TRUE(first.steeringHelp);
    EXPECT_EQ(first.sensitivity, 0.75f);
    run = Play("replay " + path.string() + " --verify --headless");
    EXPECT_EQ(run.status, 0) << run.errors;

    // Without them the same touches play another game.
    std::erase_if(record->events, [](const RunRecord::Event& e) {
        return e.kind == RunRecord::Event::Kind::Assists;
    });
    record->format = RunRecord::withoutAssists;
    const std::vector<uint8_t> stripped = record->Encode();
    const fs::path strippedPath = folder / "stripped.run";
    std::ofstream(strippedPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(stripped.data()),
               static_cast<std::streamsize>(stripped.size()));
    run = Play("replay " + strippedPath.string() + " --verify --headless");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("diverges"), std::string::npos) << run.errors;

    // Given on the command line, assists are this game's only: the file stays.
    run = Play("play --headless --autopilot --levels 1 --seed 2 --assist off --record " +
               path.string() + " --data-dir " + chosen.string());
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Record(path)->format, 2) << "assists off: the record as before assists were";
    EXPECT_EQ(ReadWhole(chosen / "Settings.txt"), "steering-help on\nsensitivity 0.75\n");
}

TEST_F(PlaySettings, ADamagedFileGivesTheDefaults) {
    const fs::path damaged = folder / "damaged";
    const fs::path none = folder / "none";
    fs::create_directories(damaged);
    std::ofstream(damaged / "Settings.txt") << "sensitivity 0.";
    const std::string play = "play --headless --autopilot --levels 1 --seed 4 --data-dir ";
    const ProgramRun withDamage = Play(play + damaged.string());
    const ProgramRun without = Play(play + none.string());
    ASSERT_EQ(withDamage.status, 0) << withDamage.errors;
    ASSERT_EQ(without.status, 0) << without.errors;
    EXPECT_NE(withDamage.errors.find("settings not read, the defaults instead"), std::string::npos)
        << withDamage.errors;
    EXPECT_EQ(withDamage.output, without.output) << "the rules' own steering";
}
}  // namespace

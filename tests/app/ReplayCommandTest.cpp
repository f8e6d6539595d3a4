// `lanechase replay --png` run as a program on a record of `play`: the lines play printed, and a
// map of the record's run, the same each time, another for another run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Program.h"
#include "support/TemporaryFolder.h"

TEST(ReplayCommand, DrawsARunOfTheRecordAndPrintsWhatPlayPrinted) {
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
    const std::string errors = (folder / "errors.txt").string();
    const std::string record = (folder / "session.run").string();
    const ProgramRun played = RunProgram(
        "play --headless --autopilot --reaction-ms 400 --aim-noise-px 60 --levels 2 --seed 2 "
        "--record " +
            record + " --data-dir " + (folder / "data").string(),
        errors);
    ASSERT_EQ(played.status, 0) << played.errors;

    const auto draw = [&](const std::string& options, const std::string& file) {
        const ProgramRun run =
            RunProgram("replay " + record + " --png " + (folder / file).string() + options, errors);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, played.output);
        EXPECT_EQ(run.errors, "");
        return ReadWhole(folder / file);
    };
    const std::string first = draw("", "first.png");
    EXPECT_TRUE(first.starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(draw(" --run 1", "again.png"), first);
    EXPECT_NE(draw(" --run 2", "second.png"), first);
}

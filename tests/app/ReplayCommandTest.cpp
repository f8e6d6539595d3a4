// `lanechase replay --png` run as a program on a record of `play`: the lines play printed, and a
// map of the record's run, the same each time, another for another run; `--verify` of a record
// whose run ends otherwise than its replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "record/RunRecord.h"
#include "support/Program.h"
#include "support/TemporaryFolder.h"

// A session recorded by play is the reference: each replay must print the same text as play did,
// and the pictures are compared byte for byte with each other.
TEST(ReplayCommand, DrawsARunOfTheRecordAndPrintsWhatPlayPrinted) {
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
    const std::string errors = (folder / "errors.txt").string();
    const std::string record = (folder / "session.run").string();
    // Two levels are played so that the record has a second run for --run 2 to draw.
    const ProgramRun played = RunProgram(
        "play --headless --autopilot --reaction-ms 400 --aim-noise-px 60 --levels 2 --seed 2 "
        "--record " +
            record + " --data-dir " + (folder / "data").string(),
        errors);
    ASSERT_EQ(played.status, 0) << played.errors;

    // Replays the one record into a new picture and returns its bytes. The output and the empty
    // errors are checked here, so each picture below is covered.
    const auto draw = [&](const std::string& options, const std::string& file) {
        const ProgramRun run =
            RunProgram("replay " + record + " --png " + (folder / file).string() + options, errors);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, played.output);
        EXPECT_EQ(run.errors, "");
        return ReadWhole(folder / file);
    };
    const std::string first = draw("", "first.png");
    // These eight bytes are the signature with which every PNG file starts.
    EXPECT_TRUE(first.starts_with("\x89PNG\r\n\x1a\n"));
    // Leaving out --run means the first run, and drawing it twice gives identical bytes.
    EXPECT_EQ(draw(" --run 1", "again.png"), first);
    EXPECT_NE(draw(" --run 2", "second.png"), first);
}

// Records a real run, then falsifies one field of its stored ending at a time. The touches stay as
// recorded, so the replay ends as before and only the comparison with the record can fail.
TEST(ReplayCommand, VerifyComparesHowEachRunEnded) {
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
    const std::string errors = (folder / "errors.txt").string();
    const std::string record = (folder / "session.run").string();
    ASSERT_EQ(RunProgram("play --headless --autopilot --levels 1 --seed 3 --record " + record +
                             " --data-dir " + (folder / "data").string(),
                         errors)
                  .status,
              0);
    const std::string bytes = ReadWhole(record);
    std::string error;
    // Decode takes a span of unsigned bytes, while the file was read into a string, hence the
    // cast.
    const std::optional<RunRecord> played = RunRecord::Decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
    ASSERT_TRUE(played) << error;
    // The cases below change runs[0] and their messages speak of run 1.
    ASSERT_EQ(played->runs.size(), 1u);
    // The "lost for won" case sets this flag to false, which would change nothing in a run that
    // was already lost.
    ASSERT_TRUE(played->runs[0].won);
    // Refers into `played`, which stays unmodified, so the expected texts are built from the true
    // values.
    const RunRecord::Run& run = played->runs[0];
    // The run's end as the messages tell it, with `payout` and `picked` given.
    const auto told = [&run](const std::string& frame, const std::string& result, int64_t payout,
                             int32_t hits, int32_t picked) {
        // The score comes straight from the run because no case alters it.
        return result + " at frame " + frame + ", payout " + std::to_string(payout) + ", score " +
               std::to_string(run.score) + ", hits " + std::to_string(hits) + ", diamonds picked " +
               std::to_string(picked);
    };
    const std::string end = std::to_string(run.endFrame);
    // First half of the message for the cases that keep the end frame; in those only the record's
    // half differs.
    const std::string replay =
        "run 1 ends in the replay " + told(end, "won", run.payout, run.hits, run.diamondsPicked);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // on the run they are given.
        void (*change)(RunRecord::Run& run);
        // A string rather than a literal, because the frame and the amounts are known only after
        // the run was played.
        std::string says;
    };
    // The first four cases end on the same frame in both, so the message sets the two endings side
    // by side. In the last, the record's run ends a step before the replay's, so there is no
    // replay ending to show and the message has another form.
    const std::vector<Case> cases = {
        {"a payout of 999", [](RunRecord::Run& r) { r.payout = 999; },
         replay + "; in the record " + told(end, "won", 999, run.hits, run.diamondsPicked)},
        {"lost for won", [](RunRecord::Run& r) { r.won = false; },
         replay + "; in the record " + told(end, "lost", run.payout, run.hits, run.diamondsPicked)},
        {"a hit more", [](RunRecord::Run& r) { ++r.hits; },
         replay + "; in the record " +
             told(end, "won", run.payout, run.hits + 1, run.diamondsPicked)},
        {"a diamond more", [](RunRecord::Run& r) { ++r.diamondsPicked; },
         replay + "; in the record " +
             told(end, "won", run.payout, run.hits, run.diamondsPicked + 1)},
        {"an end a step earlier", [](RunRecord::Run& r) { r.endFrame -= 1; },
         "frame " + std::to_string(run.endFrame - 1) + ": run 1 ends in the record (" +
             told(std::to_string(run.endFrame - 1), "won", run.payout, run.hits,
                  run.diamondsPicked) +
             "), not in the replay"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy, so that the changes do not add up.
        RunRecord changed = *played;
        c.change(changed.runs[0]);
        const std::vector<uint8_t> out = changed.Encode();
        const std::string path = (folder / "changed.run").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
        const ProgramRun run = RunProgram("replay " + path + " --verify --headless", errors);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(run.errors.starts_with("lanechase replay: the replay diverges at frame "))
            << c.name << ": " << run.errors;
        // The prefix checked above is common to all cases; this part shows that the right
        // difference was found.
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.name << ": " << run.errors;
    }
}

// Plays past the size limit of a record, then checks that the shortened record is still complete
// enough to verify.
TEST(ReplayCommand, ALongSessionsRecordStopsAtItsCapAndStillReplays) {
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
    const std::string errors = (folder / "errors.txt").string();
    const std::string record = (folder / "session.run").string();
    // The menu for some 93 minutes of steps: a checkpoint of 32 bytes every ten passes 1 MiB.
    const ProgramRun played = RunProgram("play --headless --frames 335000 --record " + record +
                                             " --data-dir " + (folder / "data").string(),
                                         errors);
    // Reaching the cap is no failure: play finishes with status 0 and only says where the record
    // became full.
    EXPECT_EQ(played.status, 0) << played.errors;
    EXPECT_NE(played.errors.find("lanechase play: the record " + record + " is full at "),
              std::string::npos)
        << played.errors;
    const uintmax_t size = std::filesystem::file_size(record);
    // 335000 frames with a checkpoint every ten give 33500 checkpoints, or 1072000 bytes, which is
    // 23424 more than the 1048576 of 1 MiB.
    EXPECT_GE(size, 1u << 20);
    // The upper bound leaves 64 KiB beyond the cap, 1114112 bytes in all.
    EXPECT_LT(size, (1u << 20) + (64u << 10));
    // Verification must pass on the part that was recorded, although the session went on after it.
    const ProgramRun replayed = RunProgram("replay " + record + " --verify --headless", errors);
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
}

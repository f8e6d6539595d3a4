// Every command of `lanechase` run as a program with input a person may get wrong: each mistake is
// named with status 2 and the command's usage, --help answers only beside valid options, and a
// touch script that is no regular file or holds no real position is refused before any play.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "record/RunRecord.h"
#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
// One run of the program and what it must answer. A row is judged by its status, by the text it
// must contain, and by the other stream staying empty.
struct Case {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // The whole command line after the program's name, in one string. A pair of single quotes
    // stands for an empty word, as the row AnEmptyValue needs.
    const char* words;  // "@" stands for the test's folder
    // In the table 0 is for work done or help given, 2 for words or input files that are refused,
    // and 1 for work that was accepted and then failed: a file that cannot be written, or a replay
    // that diverges.
    int status;
    // Looked for as a fragment, with "@" replaced as in the words. A row can therefore stop before
    // a part that may vary, such as the reason after "cannot write @/missing/map.png: ". Null
    // skips this check alone; the status and the silent stream are still checked.
    const char* says;   // in the errors, or in the output when the status is 0; or nothing
    // Null checks nothing, so it does not prove that the usage is absent. The help rows leave it
    // null as well, because there the usage is the answer itself and stands in `says`.
    const char* usage;  // the command whose usage comes with it, if any
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the struct as raw bytes instead of the command that was run. The
// "@" is printed as written.
void PrintTo(const Case& c, std::ostream* out) {
    *out << "lanechase " << c.words;
}

// Each case gets a fixture object of its own, and SetUp writes all the input files again whether
// or not the row names them. A row can thus use any of the files without preparing it, and what
// one case writes into its folder is not there to help the next.
class CommandLine : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // The save folder, kept apart from the input files beside it. The variable set below
        // belongs to this process and is inherited by the program the test starts.
        std::filesystem::create_directories(folder / "data");
        // Never the player's own save.
        setenv("LANECHASE_DATA_DIR", (folder / "data").c_str(), 1);
        // A valid script with a comment after each touch, one set off by several spaces and one by
        // a single space. AScriptWithComments plays it, and ReplayNoRecord offers the same file as
        // a record, where it must be refused. The stream is a temporary, so the file is closed and
        // complete at the end of the statement.
        std::ofstream(folder / "comments.txt")
            << "at 1 down 540 400   # a finger\nat 2 up # lifts\n";
        std::ofstream(folder / "nan.txt") << "at 1 down 540 400\nat 2 move nan 400\n";
        // One past the highest frame number the message allows, 1000000000, so the row tests the
        // limit itself.
        std::ofstream(folder / "late.txt") << "at 1000000001 up\n";
        WriteRecords();
        // Nobody writes into the FIFO: a command that waited for a writer would never end.
        ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    }
    // The environment is shared by the whole process: left set, the variable would point later
    // tests at this case's folder. It is cleared, not put back to an earlier value. GoogleTest
    // calls this even when an assertion in SetUp has failed.
    void TearDown() override { unsetenv("LANECHASE_DATA_DIR"); }

    // A short session of the autopilot's, the same cut short, with a slide of its finger moved
    // a lane aside, and with no run begun.
    void WriteRecords() {
        const std::filesystem::path fixture =
            std::filesystem::path(LANECHASE_TEST_DATA) / "../record/records/autopilot.run";
        std::ifstream in(fixture, std::ios::binary);
        // Reads to the end of the file; the empty braces are the end iterator. The stream is
        // opened as binary, so the bytes arrive unchanged.
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        // Takes a span so that a whole vector and a part of one can be written alike, without a
        // copy for the cut record.
        const auto write = [this](const char* name, std::span<const uint8_t> data) {
            std::ofstream(folder / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(data.data()),
                       static_cast<std::streamsize>(data.size()));
        };
        write("autopilot.run", bytes);
        // The first half of the bytes, rounded down. Nothing is encoded anew here, so the file
        // starts like the sound record and simply stops.
        write("cut.run", std::span(bytes).first(bytes.size() / 2));
        std::string error;
        // The remaining variants are changed as a decoded record and encoded again. They are well
        // formed as files, and a refusal must come from the one thing that was altered rather than
        // from broken bytes.
        std::optional<RunRecord> record = RunRecord::Decode(bytes, error);
        // A failed assertion returns from WriteRecords at once, so the empty optional is not read
        // below. This form of assertion needs a function that returns void.
        ASSERT_TRUE(record) << error;
        for (RunRecord::Event& event : record->events) {
            // Bound to the fixture and to the row ReplayOfAMovedTouch, which expects the replay to
            // diverge at frame 229, two frames after this one. If the fixture is recorded anew,
            // this frame and the row's must be chosen again: with no Move at frame 227 the record
            // would stay as it was and the row would fail.
            if (event.kind == RunRecord::Event::Kind::Move && event.frame == 227) event.x += 60;
        }
        write("moved.run", record->Encode());
        // Kept so that norun.run gets its good save back. Otherwise that record would have two
        // things wrong, and its row could meet the complaint about the save instead of the one
        // about the runs.
        const std::vector<uint8_t> save = record->save;
        // Three bytes that the program must refuse as a save. The record around them still
        // decodes, so ReplayOfABadSave reaches the message about the save itself.
        record->save = {1, 2, 3};
        write("badsave.run", record->Encode());
        record->save = save;
        // Only the list of runs is emptied; the touches stay, including the moved one, since the
        // change above is not undone.
        record->runs.clear();
        write("norun.run", record->Encode());
    }

    // Declared before `folder`, which is initialised from it: members are built in the order of
    // their declaration.
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
};

// Runs one row: the folder is put in for "@", the program is run to its end, and then its status
// and both of its streams are compared. The checks are EXPECTs, so a wrong status does not hide
// what the texts have to say.
TEST_P(CommandLine, AnswersAsAPersonWouldExpect) {
    const Case& c = GetParam();
    const auto here = [this](std::string text) {
        // Replaces every "@", since a row may name two files. For "--out @/a.png --out @/b.png"
        // the loop runs twice and ends at the third search. Each search begins at the front again,
        // so this relies on the folder's path holding no "@".
        for (size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, folder.string());
        return text;
    };
    // No run may wait for ever on what it was given: one that does fails here instead.
    const ProgramRun run =
        RunProgram(here(c.words), (folder / "errors.txt").string(), "timeout 120");
    // A run stopped by `timeout` ends with that tool's own status, 124, which no row expects. The
    // program's errors are added to the failure, as they usually tell why the status differs.
    EXPECT_EQ(run.status, c.status) << run.errors;
    // The stream that must carry the answer: the output for a success, the errors for status 1 and
    // 2 alike. The final check then asks for the other one to be empty.
    const std::string& said = c.status == 0 ? run.output : run.errors;
    if (c.says) {
        // The expected text goes through the same replacement as the words, because messages quote
        // the path as it was given: "@/fifo is not a regular file" is looked for with the real
        // folder in it.
        EXPECT_NE(said.find(here(c.says)), std::string::npos) << said;
    }
    if (c.usage) {
        // Looked for in the same stream as the message, so a refusal has to print both together.
        // Only the start of the usage is compared, which leaves its list of options free to
        // change.
        EXPECT_NE(said.find(std::string("usage: lanechase ") + c.usage), std::string::npos) << said;
    }
    // What is refused does nothing, and only complains; what is accepted does not complain.
    EXPECT_EQ(c.status == 0 ? run.errors : run.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Words, CommandLine,
    ::testing::Values(
        Case{"PlayQualityHeadless", "play --headless --quality 2", 2,
             "--quality draws in a window, not with --headless", "play"},
        Case{"PlayQualityNoRung", "play --quality 6", 2,
             "--quality takes a whole number from 0 to 5, not '6'", "play"},
        Case{"PlayValueTwice", "play --headless --seed 1 --seed 2", 2, "--seed is given twice",
             "play"},
        Case{"PlayFlagTwice", "play --headless --autopilot --headless", 2,
             "--headless is given twice", "play"},
        Case{"CourseValueTwice", "course --level 1 --seed 1 --level 2", 2, "--level is given twice",
             "course"},
        Case{"CourseFlagTwice", "course --level 1 --seed 1 --summary --summary", 2,
             "--summary is given twice", "course"},
        Case{"CoursePngWithoutAFile", "course --level 1 --seed 1 --png", 2, "--png needs a value",
             "course"},
        Case{"CoursePngOfAnotherKind", "course --level 1 --seed 1 --png @/map.jpg", 2,
             "--png takes the name of a .png file, not '@/map.jpg'", "course"},
        Case{"CoursePngAndSummary", "course --level 1 --seed 1 --summary --png @/map.png", 2,
             "--summary prints lines, --png draws; give one", "course"},
        Case{"CoursePngInAMissingFolder", "course --level 1 --seed 1 --png @/missing/map.png", 1,
             "lanechase course: cannot write @/missing/map.png: ", nullptr},
        Case{"ScreenshotValueTwice", "screenshot --out @/a.png --out @/b.png", 2,
             "--out is given twice", "screenshot"},
        Case{"ScreenshotFlagTwice", "screenshot --out @/a.png --autopilot --autopilot", 2,
             "--autopilot is given twice", "screenshot"},
        Case{"ScreenshotPassOfNoShape", "screenshot --out @/a.png --pass Round:edge", 2,
             "--pass takes SHAPE:edge or SHAPE:graze", "screenshot"},
        Case{"ScreenshotPassNowhere", "screenshot --out @/a.png --pass Thin", 2,
             "--pass takes SHAPE:edge or SHAPE:graze", "screenshot"},
        Case{"ScreenshotPassWithTheAutopilot",
             "screenshot --out @/a.png --pass Thin:edge --autopilot", 2,
             "--pass stages its own still after the taps", "screenshot"},
        Case{"DataDirTwice", "save show --data-dir @/data --data-dir @", 2,
             "--data-dir is given twice", "save"},
        Case{"HelpTwice", "course --help --help", 2, "--help is given twice", "course"},
        Case{"PlayHelpWithAStranger", "play --help --bogus", 2, "unknown option '--bogus'", "play"},
        Case{"SaveHelpWithAStranger", "save --help --bogus", 2, "unknown option '--bogus'", "save"},
        Case{"SaveShowHelpWithAStranger", "save show --bogus --help", 2, "unknown option '--bogus'",
             "save"},
        Case{"CourseHelpWithAStranger", "course --bogus --help", 2, "unknown option '--bogus'",
             "course"},
        Case{"ScreenshotHelpWithAStranger", "screenshot --help --bogus", 2,
             "unknown option '--bogus'", "screenshot"},
        Case{"HelpWithAStrayWord", "course --help stray", 2, "unexpected argument 'stray'",
             "course"},
        Case{"HelpWithABadValue", "play --help --seed x", 2, "--seed takes a whole number", "play"},
        Case{"HelpWithAnUnknownAction", "save bogus --help", 2, "unknown action 'bogus'", "save"},
        Case{"TheListWithAStranger", "--help --bogus", 2,
             "lanechase: --help takes nothing after it, not '--bogus'", nullptr},
        Case{"PlayHelp", "play --seed 3 --help", 0, "usage: lanechase play", nullptr},
        Case{"SaveHelp", "save --help", 0, "usage: lanechase save", nullptr},
        Case{"SaveShowHelp", "save show --help", 0, "usage: lanechase save", nullptr},
        Case{"CourseHelp", "course --help --level 2", 0, "usage: lanechase course", nullptr},
        Case{"ScreenshotHelpWithRepeatedTaps", "screenshot --tap A --help --tap B", 0,
             "usage: lanechase screenshot", nullptr},
        Case{"TheList", "--help", 0, "usage: lanechase COMMAND", nullptr},
        Case{"AnEmptyValue", "play --headless --script ''", 2,
             "--script needs a value, not an empty word", "play"},
        Case{"AnOptionAsAValue", "screenshot --out --frames 3", 2,
             "--out needs a value, not '--frames'", "screenshot"},
        Case{"AFolderAsScript", "play --headless --script @", 2, "is not a regular file", "play"},
        Case{"AFifoAsScript", "play --headless --script @/fifo", 2,
             "cannot read the touch script: @/fifo is not a regular file", "play"},
        Case{"AFifoAsScreenshotScript", "screenshot --out @/a.png --script @/fifo", 2,
             "@/fifo is not a regular file", "screenshot"},
        Case{"ADeviceAsScript", "play --headless --script /dev/zero", 2,
             "/dev/zero is not a regular file", "play"},
        Case{"AScriptWithNan", "play --headless --script @/nan.txt", 2,
             "nan.txt: line 2: position 'nan 400' is not two decimal numbers", "play"},
        Case{"AScreenshotScriptWithNan", "screenshot --out @/a.png --script @/nan.txt", 2,
             "nan.txt: line 2: position 'nan 400'", "screenshot"},
        Case{"AScriptTooLate", "play --headless --script @/late.txt", 2,
             "line 1: '1000000001' is not a frame number from 0 to 1000000000", "play"},
        Case{"DifficultyLevelsInWords", "difficulty --levels 1,x", 2,
             "--levels takes levels from 1 to 2147483647 separated by commas, not 'x'",
             "difficulty"},
        Case{"DifficultyEmptyLevel", "difficulty --levels 1,,2", 2, "not ''", "difficulty"},
        Case{"DifficultyLevelTwice", "difficulty --levels 3,1,3", 2, "--levels names 3 twice",
             "difficulty"},
        Case{"DifficultyUnknownHand", "difficulty --hands careful,sloppy", 2,
             "--hands takes perfect, careful or relaxed separated by commas, not 'sloppy'",
             "difficulty"},
        Case{"AssistUnknown", "play --headless --assist help,turbo", 2,
             "--assist takes off, or help and sensitivity=X (X from 0.5 to 2) separated by "
             "commas, not 'turbo'",
             "play"},
        Case{"AssistEmptyItem", "difficulty --assist help,", 2, "not ''", "difficulty"},
        Case{"AssistOffAmongOthers", "play --headless --assist off,help", 2, "not 'off'", "play"},
        Case{"AssistHelpTwice", "play --headless --assist help,help", 2,
             "--assist names help twice", "play"},
        Case{"AssistSensitivityTwice", "difficulty --assist sensitivity=1,sensitivity=2", 2,
             "--assist names sensitivity twice", "difficulty"},
        Case{"AssistSensitivityTooHigh", "play --headless --assist sensitivity=2.5", 2,
             "--assist takes a sensitivity from 0.5 to 2, not '2.5'", "play"},
        Case{"AssistSensitivityInWords", "difficulty --assist sensitivity=fast", 2,
             "--assist takes a sensitivity from 0.5 to 2, not 'fast'", "difficulty"},
        Case{"AssistSensitivityNotANumber", "play --headless --assist sensitivity=nan", 2,
             "not 'nan'", "play"},
        Case{"AssistSensitivityMissing", "play --headless --assist sensitivity=", 2, "not ''",
             "play"},
        Case{"AssistSensitivityTrailing", "play --headless --assist sensitivity=1x", 2, "not '1x'",
             "play"},
        Case{"AssistSensitivityInHex", "play --headless --assist sensitivity=0x1", 2, "not '0x1'",
             "play"},
        Case{"AssistSensitivityInfinite", "difficulty --assist sensitivity=inf", 2, "not 'inf'",
             "difficulty"},
        Case{"AssistAccepted", "play --headless --frames 2 --assist sensitivity=.5,help", 0,
             nullptr, nullptr},
        Case{"AssistGivenTwice", "play --headless --assist help --assist off", 2,
             "--assist is given twice", "play"},
        Case{"DifficultyNoSeeds", "difficulty --seeds 0", 2,
             "--seeds takes a whole number from 1 to 100000", "difficulty"},
        Case{"DifficultyNoJobs", "difficulty --jobs 0", 2, "--jobs takes a whole number",
             "difficulty"},
        Case{"DifficultyHelp", "difficulty --hands careful --help", 0,
             "usage: lanechase difficulty", nullptr},
        Case{"ReplayWithoutARecord", "replay --verify", 2, "replay needs the record's FILE",
             "replay"},
        Case{"ReplayNoSuchFile", "replay @/none.run", 2,
             "lanechase replay: @/none.run: no such file", nullptr},
        Case{"ReplayAFifo", "replay @/fifo", 2, "@/fifo is not a regular file", nullptr},
        Case{"ReplayNoRecord", "replay @/comments.txt", 2,
             "@/comments.txt: this is no run record (it does not begin with LCRUN) at byte 5",
             nullptr},
        Case{"ReplayCutShort", "replay @/cut.run --headless", 2, "@/cut.run: ", nullptr},
        Case{"ReplayOfABadSave", "replay @/badsave.run --headless", 2,
             "lanechase replay: @/badsave.run: the record's save does not read: ", nullptr},
        Case{"ReplayVerified", "replay @/autopilot.run --verify --headless", 0, nullptr, nullptr},
        Case{"ReplayOfAMovedTouch", "replay @/moved.run --verify --headless", 1,
             "lanechase replay: the replay diverges at frame 229: the replay has the runner at (",
             nullptr},
        Case{"ReplayMapWithoutAFile", "replay @/autopilot.run --png", 2, "--png needs a value",
             "replay"},
        Case{"ReplayMapNotAPng", "replay @/autopilot.run --png @/map.txt", 2,
             "--png takes the name of a .png file, not '@/map.txt'", "replay"},
        Case{"ReplayMapVerified", "replay @/autopilot.run --png @/map.png --verify", 2,
             "--verify stops at the first difference, --png draws a whole run; give one", "replay"},
        Case{"ReplayRunWithoutAMap", "replay @/autopilot.run --run 1", 2,
             "--run picks the run --png draws", "replay"},
        Case{"ReplayMapOfRunZero", "replay @/autopilot.run --png @/map.png --run 0", 2,
             "--run takes a whole number from 1 to 1000000, not '0'", "replay"},
        Case{"ReplayMapOfARunNotHeld", "replay @/autopilot.run --png @/map.png --run 2", 2,
             "lanechase replay: --run 2: the record holds 1 run", nullptr},
        Case{"ReplayMapOfNoRun", "replay @/norun.run --png @/map.png", 2,
             "lanechase replay: the record holds no run to draw", nullptr},
        Case{"ReplayMapNowhere", "replay @/autopilot.run --png @/nowhere/map.png", 1,
             "lanechase replay: cannot write @/nowhere/map.png: ", nullptr},
        Case{"ReplayMapDrawn", "replay @/autopilot.run --png @/map.png --headless", 0, nullptr,
             nullptr},
        Case{"PlayRecordNowhere", "play --headless --frames 3 --record @/nowhere/r.run", 1,
             "lanechase play: cannot write @/nowhere/r.run: there is no folder @/nowhere", nullptr},
        Case{"PlayRecordIntoAFolder", "play --headless --frames 3 --record @", 1,
             "is a folder, not a regular file", nullptr},
        Case{"AScriptWithComments", "play --headless --script @/comments.txt --frames 3", 0,
             nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

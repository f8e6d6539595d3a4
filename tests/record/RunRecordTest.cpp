// The record's bytes: what is written reads back the same, and every damaged record is refused
// with its fault named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "record/RunRecord.h"

namespace {
using Kind = RunRecord::Event::Kind;

// A small record of every part: two runs, the second still going; touches, a hide and show, a
// resize.
RunRecord Sample() {
    // Every value here passes Decode, so a test that changes one thing is refused for that thing.
    // The damage rows below reach in by index (runs[1], events[5], checkpoints[3]) and by byte
    // position, so an entry added, dropped or moved here changes what they damage and the numbers
    // in the messages they expect.
    RunRecord record;
    record.build = RunRecord::Build::Browser;
    record.seed = 7;
    record.generator = {1, 2, 3, 4};
    record.canvasWidth = 540;
    record.canvasHeight = 960;
    record.checkpointInterval = 10;
    // Decode takes the save as plain bytes and does not ask whether they make a save; StartingSave
    // finds that out later. Their count matters to TruncatedInTheSave, which cuts the record after
    // 2 of these 5.
    record.save = {0, 1, 2, 3, 4};
    // AddFrame joins equal neighbours into one stretch, so the 40 steps become three stretches, of
    // 30, 1 and 9: the single long frame keeps the two groups of 1/60 apart.
    for (int i = 0; i < 30; ++i) record.AddFrame(1.0f / 60);
    record.AddFrame(1.0f / 30);
    for (int i = 0; i < 9; ++i) record.AddFrame(1.0f / 60);
    // Frames may repeat, as at 4, but must not fall. The move to x = -3 lies outside the canvas
    // and still reads: a touch is bounded by a distance in pixels, not by the canvas.
    record.events = {{.frame = 3, .kind = Kind::Down, .finger = 0, .x = 100.5f, .y = 200},
                     {.frame = 4, .kind = Kind::Move, .finger = 0, .x = -3, .y = 2.25f},
                     {.frame = 4, .kind = Kind::Up, .finger = 0},
                     {.frame = 12, .kind = Kind::Hide},
                     {.frame = 15, .kind = Kind::Show},
                     {.frame = 20, .kind = Kind::Canvas, .width = 1080, .height = 1920},
                     {.frame = 21, .kind = Kind::Cancel, .finger = 2}};
    // The second run starts after frame 25, where the first ended; starting on 25 itself is
    // refused, as the RunsOverlap row shows. A run that has not ended can stand only at the end of
    // the list.
    record.runs = {{.startFrame = 5,
                    .startTime = 0.08f,
                    .level = 3,
                    .character = "Slime1",
                    .generator = {5, 6, 7, 8},
                    .ended = true,
                    .endFrame = 25,
                    .won = true,
                    .payout = 335},
                   {.startFrame = 30, .startTime = 0.5f, .level = 4, .character = "Slime2"}};
    // Gives checkpoints at 9, 19, 29 and 39, the last step of each ten when steps count from 0.
    // The gap between neighbours is then exactly the interval of 10, the widest that Decode takes.
    for (uint32_t frame = 9; frame < 40; frame += 10) {
        record.checkpoints.push_back({.frame = frame,
                                      .x = 0.5f * static_cast<float>(frame),
                                      .y = 0,
                                      .z = static_cast<float>(frame),
                                      .time = static_cast<float>(frame) / 60,
                                      .score = static_cast<int32_t>(frame),
                                      .diamonds = 100});
    }
    return record;
}

// Where the count of the events is, in the sample's bytes: after the header, the save and the
// frame times.
size_t EventsCountAt(const RunRecord& record) {
    // In the order written: 5 bytes of opening mark, 2 of version, 1 of build, 4 of seed, 16 of
    // generator, 4 each for width, height and interval, and 4 for the save's length, 44 in all.
    // The save and the stretches follow, each stretch 8 bytes after a count of 4. For the sample
    // that is 44 + 5 + 4 + 24 = 77. A field added to the header has to be added here too, or the
    // rows that use this overwrite something else.
    return 5 + 2 + 1 + 4 + 16 + 4 + 4 + 4 + 4 + record.save.size() + 4 +
           8 * record.frameTimes.size();
}

// Overwrites four bytes in place, lowest byte first as the record has them: 1'000'000 goes in as
// 0x40, 0x42, 0x0F, 0x00. The length of the record stays the same, and the caller must see that at
// + 4 does not go past the end.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The counts are checked before the round trip, so a mistake in how AddFrame joins stretches shows
// up here and not merely as two records that happen to agree.
TEST(RunRecord, ReadsBackWhatItWrites) {
    const RunRecord record = Sample();
    EXPECT_EQ(record.FrameCount(), 40u);
    ASSERT_EQ(record.frameTimes.size(), 3u);
    EXPECT_EQ(record.frameTimes[0].count, 30u);
    std::string error;
    std::optional<RunRecord> read = RunRecord::Decode(record.Encode(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, record);
}

// Version 3 adds the assists: a record that holds them reads back with them, and one without
// stays a version 2 record, byte for byte as before.
TEST(RunRecord, ReadsBackTheAssistsOfVersion3) {
    RunRecord record = Sample();
    // Byte 5 is the low byte of the version, right after the opening mark. The sample leaves its
    // format at the default, so this also pins which version a new record gets.
    const std::vector<uint8_t> before = record.Encode();
    EXPECT_EQ(before[5], RunRecord::withoutAssists);
    // The format has to be raised by hand before the events go in: adding an assists event does
    // not do it, and in version 2 the kind is refused (see the AssistsInVersion2 row).
    record.format = 3;
    // One goes to the front and one to the back to keep the frames in order: 0 comes before the
    // touch at 3, and 30 after the cancel at 21. Both sensitivities are accepted, 2 included,
    // while 3 is refused further down.
    record.events.insert(
        record.events.begin(),
        {.frame = 0, .kind = Kind::Assists, .steeringHelp = true, .sensitivity = 0.625f});
    record.events.push_back({.frame = 30, .kind = Kind::Assists, .sensitivity = 2});
    std::string error;
    std::optional<RunRecord> read = RunRecord::Decode(record.Encode(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, record);
    EXPECT_EQ(read->Encode(), record.Encode());
}

// One way to spoil the sample. A change to the record goes through Encode, which writes the bad
// value as it is; a change to the bytes is for what a RunRecord cannot express, such as a cut, a
// wrong count or a wrong mark. Either function may be null, and the test then skips it.
struct Damage {
    const char* name;
    // Changes the sample before it is written, or its bytes after.
    std::function<void(RunRecord&)> record;
    std::function<void(std::vector<uint8_t>&)> bytes;
    const char* fault;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// listing would show the raw bytes of the struct, pointers included.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

class DamagedRecord : public ::testing::TestWithParam<Damage> {};

// Spoils the record first and its bytes second, since the bytes exist only after Encode. The fault
// is looked for as a part of the error, so a row may leave out text that varies, such as how a NaN
// is printed.
TEST_P(DamagedRecord, IsRefusedWithItsFault) {
    const Damage& damage = GetParam();
    RunRecord record = Sample();
    if (damage.record) damage.record(record);
    std::vector<uint8_t> bytes = record.Encode();
    if (damage.bytes) damage.bytes(bytes);
    std::string error;
    EXPECT_FALSE(RunRecord::Decode(bytes, error));
    EXPECT_NE(error.find(damage.fault), std::string::npos) << error;
}

// Compares false with everything, so a check written as "below the minimum or above the maximum"
// would let it through. The rows that use it make sure each such field is tested for being a
// number as well.
const float nan = std::numeric_limits<float>::quiet_NaN();

// The numbers in the messages follow from the sample. Its 4 checkpoints take 32 bytes each, so
// cutting 3 bytes leaves 125 of 128; a cut to 46 bytes leaves 2 after the 44 that come before the
// save. A missed checkpoint at 30 is 11 steps after the one at 19, and a first one at 19 comes
// after 20 steps. The name of each row becomes part of a test name, so it must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedRecord,
    ::testing::Values(
        Damage{"Empty", nullptr, [](auto& b) { b.clear(); }, "the record ends inside its header"},
        Damage{"NoRecord", nullptr, [](auto& b) { b[0] = 'X'; }, "this is no run record"},
        Damage{"WrongVersion", nullptr, [](auto& b) { b[5] = 4; },
               "the record is of version 4, this game reads versions 1 to 3"},
        Damage{"NoVersion", nullptr, [](auto& b) { b[5] = 0; },
               "the record is of version 0, this game reads versions 1 to 3"},
        Damage{"NegativeScore", [](RunRecord& r) { r.runs[0].score = -1; }, nullptr,
               "the run at frame 5 ends with a score, hits or diamonds below 0, or before it "
               "ended"},
        Damage{"HitsBeforeTheEnd", [](RunRecord& r) { r.runs[1].hits = 2; }, nullptr,
               "the run at frame 30 ends with a score, hits or diamonds below 0, or before it "
               "ended"},
        Damage{"TruncatedInTheCheckpoints", nullptr, [](auto& b) { b.erase(b.end() - 3, b.end()); },
               "4 checkpoints cannot fit in the 125 bytes left"},
        Damage{"TruncatedInTheSave", nullptr, [](auto& b) { b.resize(46); },
               "5 bytes of the save cannot fit in the 2 bytes left"},
        Damage{"AssistsInVersion2",
               [](RunRecord& r) { r.events.push_back({.frame = 30, .kind = Kind::Assists}); },
               nullptr, "an event of unknown kind 7 for version 2"},
        Damage{"AssistsOfASensitivityOutOfRange",
               [](RunRecord& r) {
                   // Version 3 knows the assists, so the refusal is about the value and not about
                   // the kind of event.
                   r.format = 3;
                   r.events.push_back({.frame = 30, .kind = Kind::Assists, .sensitivity = 3});
               },
               nullptr, "a steering sensitivity of 3.000000 at frame 30"},
        Damage{"UnknownBuild", nullptr, [](auto& b) { b[7] = 2; }, "a build of unknown kind 2"},
        Damage{"TruncatedInItsSeed", nullptr, [](auto& b) { b.resize(10); },
               "the record ends inside the seed"},
        Damage{"BytesAfterTheEnd", nullptr, [](auto& b) { b.push_back(0); },
               "1 bytes after the last checkpoint"},
        Damage{"NoCanvas", [](RunRecord& r) { r.canvasWidth = 0; }, nullptr, "a canvas of 0 x 960"},
        Damage{"HugeCanvas", [](RunRecord& r) { r.canvasHeight = 20000; }, nullptr,
               "a canvas of 540 x 20000"},
        Damage{"NoCheckpointInterval", [](RunRecord& r) { r.checkpointInterval = 0; }, nullptr,
               "a checkpoint every 0 steps"},
        Damage{"SaveOverTheLimit", nullptr,
               [](auto& b) { PutU32(b, 40, RunRecord::maxSaveBytes + 1); },
               "1048577 bytes of the save are over the limit of 1048576"},
        Damage{"EventsOverTheLimit", nullptr,
               [](auto& b) { PutU32(b, EventsCountAt(Sample()), RunRecord::maxEvents + 1); },
               "10000001 events are over the limit of 10000000"},
        Damage{"EventsBeyondTheBytes", nullptr,
               [](auto& b) { PutU32(b, EventsCountAt(Sample()), 1'000'000); },
               "1000000 events cannot fit in the"},
        Damage{"StepsOverTheLimit",
               [](RunRecord& r) {
                   // Together with the sample's 40 steps this is 50000040, over the limit by those
                   // 40. With no checkpoints left the record has a second fault, and the expected
                   // message shows that the total is judged first.
                   r.frameTimes.push_back({RunRecord::maxFrames, 0.01f});
                   r.checkpoints.clear();
               },
               nullptr, "the steps are over the limit of 50000000"},
        Damage{"EmptyStretch",
               [](RunRecord& r) {
                   // A stretch of no steps leaves the total at 40, so nothing else in the record
                   // disagrees with it.
                   r.frameTimes.push_back({0, 0.01f});
               },
               nullptr, "a stretch of frame times holds no step"},
        Damage{"NegativeFrameTime", [](RunRecord& r) { r.frameTimes[1].frameTime = -1; }, nullptr,
               "a frame time of -1.000000 s is not within 0 and 1 s"},
        Damage{"NanFrameTime", [](RunRecord& r) { r.frameTimes[1].frameTime = nan; }, nullptr,
               "is not within 0 and 1 s"},
        Damage{"EventsGoBackwards", [](RunRecord& r) { r.events[2].frame = 2; }, nullptr,
               "an event at frame 2 comes after one at frame 4: frames go backwards"},
        // In the bytes: the writer leaves such an event out.
        Damage{"EventAfterTheLastStep", nullptr,
               [](auto& b) {
                   // The sample's last event as written: frame 21 in four bytes, kind 3, finger 2.
                   // It is the last one that is moved to 40, so the frames still rise and the
                   // fault is the missing step alone; steps run from 0 to 39.
                   const uint8_t cancel[] = {21, 0, 0, 0, 3, 2};
                   auto at = std::search(b.begin(), b.end(), std::begin(cancel), std::end(cancel));
                   // Inside a lambda this returns from the lambda and not from the test, which
                   // then goes on with undamaged bytes and fails at its EXPECT_FALSE too.
                   ASSERT_NE(at, b.end());
                   *at = 40;
               },
               "an event at frame 40 is past the last step, 40"},
        Damage{"UnknownEvent", [](RunRecord& r) { r.events[3].kind = static_cast<Kind>(9); },
               nullptr, "an event of unknown kind 9"},
        Damage{"NoSuchFinger", [](RunRecord& r) { r.events[0].finger = 16; }, nullptr,
               "finger 16 at frame 3 is not one of the 16"},
        Damage{"TouchAtNoNumber", [](RunRecord& r) { r.events[1].x = nan; }, nullptr,
               "a touch at frame 4 is not within 1,000,000 pixels"},
        Damage{"TouchFarOff", [](RunRecord& r) { r.events[0].y = 3e38f; }, nullptr,
               "a touch at frame 3 is not within 1,000,000 pixels"},
        Damage{"ResizeToNothing", [](RunRecord& r) { r.events[5].height = -4; }, nullptr,
               "a canvas of 1080 x -4 at frame 20"},
        Damage{"RunsOverlap", [](RunRecord& r) { r.runs[1].startFrame = 25; }, nullptr,
               "the run at frame 25 starts before the one before it ended, at frame 25: frames "
               "go backwards"},
        Damage{"RunAfterOneStillGoing",
               [](RunRecord& r) {
                   // All that belongs to an end is cleared together, because a run marked won but
                   // not ended is refused for its flags. What remains wrong is that another run
                   // follows one still open.
                   r.runs[0].ended = r.runs[0].won = false;
                   r.runs[0].endFrame = 0;
                   r.runs[0].payout = 0;
               },
               nullptr, "the run at frame 30 starts before the run at frame 5 ended"},
        Damage{"RunEndsBeforeItStarts", [](RunRecord& r) { r.runs[0].endFrame = 4; }, nullptr,
               "the run at frame 5 ends at frame 4, outside its steps"},
        Damage{"WonWithoutEnding", [](RunRecord& r) { r.runs[1].won = true; }, nullptr,
               "the run at frame 30 has end flags 2"},
        Damage{"RunStartsAtNoTime", [](RunRecord& r) { r.runs[1].startTime = nan; }, nullptr,
               "the run at frame 30 starts at a clock of"},
        Damage{"LevelZero", [](RunRecord& r) { r.runs[0].level = 0; }, nullptr,
               "the run at frame 5 plays level 0"},
        Damage{"NegativePayout", [](RunRecord& r) { r.runs[0].payout = -1; }, nullptr,
               "the run at frame 5 pays -1"},
        Damage{"LongName", [](RunRecord& r) { r.runs[0].character = std::string(300, 'a'); },
               nullptr, "a character's name of 300 bytes is over the limit of 256"},
        Damage{"CheckpointsGoBackwards", [](RunRecord& r) { r.checkpoints[2].frame = 19; }, nullptr,
               "the checkpoint at frame 19 comes after one at frame 19: frames go backwards"},
        Damage{"CheckpointAfterTheLastStep", [](RunRecord& r) { r.checkpoints[3].frame = 45; },
               nullptr, "the checkpoint at frame 45 is past the last step, 40"},
        Damage{"RunnerAtNoNumber", [](RunRecord& r) { r.checkpoints[0].z = nan; }, nullptr,
               "the checkpoint at frame 9 puts the runner at no number"},
        Damage{"ClockGoesBelowZero", [](RunRecord& r) { r.checkpoints[1].time = -1; }, nullptr,
               "the checkpoint at frame 19 has a clock of"},
        Damage{"NegativeDiamonds", [](RunRecord& r) { r.checkpoints[1].diamonds = -5; }, nullptr,
               "the checkpoint at frame 19 holds a score or diamonds below 0"},
        // A small record must not declare a long replay: the steps go with the checkpoints.
        Damage{"IntervalOverTheRecorders", [](RunRecord& r) { r.checkpointInterval = 11; }, nullptr,
               "a checkpoint every 11 steps"},
        Damage{
            "StepsPastTheCheckpoints",
            [](RunRecord& r) { r.frameTimes.push_back({1'000'000, 0.01f}); }, nullptr,
            "the record's 1000040 steps go on more than 10 steps past its last checkpoint or the "
            "start"},
        Damage{
            "StepsWithoutACheckpoint", [](RunRecord& r) { r.checkpoints.clear(); }, nullptr,
            "the record's 40 steps go on more than 10 steps past its last checkpoint or the start"},
        Damage{"ALateFirstCheckpoint",
               [](RunRecord& r) { r.checkpoints.erase(r.checkpoints.begin()); }, nullptr,
               "the checkpoint at frame 19 is more than 10 steps after the one before it or the "
               "start"},
        Damage{"ACheckpointMissed", [](RunRecord& r) { r.checkpoints[2].frame = 30; }, nullptr,
               "the checkpoint at frame 30 is more than 10 steps after the one before it or the "
               "start"}),
    [](const auto& info) { return std::string(info.param.name); });

// The buffer is one byte over 64 MiB and holds only zeros, which make no record either. That the
// error is about the size shows the length is judged before any of the content.
TEST(RunRecord, RefusesARecordOverItsSizeUnread) {
    std::vector<uint8_t> bytes(RunRecord::maxBytes + 1);
    std::string error;
    EXPECT_FALSE(RunRecord::Decode(bytes, error));
    EXPECT_EQ(error, "the record's 67108865 bytes are over the limit of 67108864");
}
}  // namespace

namespace {
// An event carries the number of the step it comes before, so with steps 0 to 39 written an event
// at 40 has no step yet. Decode would refuse it, which is why Encode holds it back; the record
// itself keeps it, and a later Encode writes it.
TEST(RunRecord, EventsHeardAfterTheLastStepAreLeftOutUntilTheirStepIsWritten) {
    RunRecord record = Sample();
    const std::vector<RunRecord::Event> before = record.events;
    // Heard between the last step and the next, as a page asked for its record then would have.
    record.events.push_back({.frame = 40, .kind = Kind::Down, .finger = 0, .x = 10, .y = 20});
    record.events.push_back({.frame = 40, .kind = Kind::Hide});
    std::string error;
    std::optional<RunRecord> read = RunRecord::Decode(record.Encode(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->events, before);
    // Once the step is there, so are they.
    record.AddFrame(1.0f / 60);
    // Step 40 now exists, and both events at 40 come back after the seven of the sample. The last
    // checkpoint, at 39, is one step behind, well within the interval.
    read = RunRecord::Decode(record.Encode(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->events, record.events);
}
}  // namespace

namespace {
TEST(RunRecord, AVersionOneRecordReadsAndWritesBackAsItWas) {
    // Opened as binary and read through istreambuf_iterator, so no byte is translated or skipped
    // as white space; either would break the comparison at the end.
    std::ifstream in(std::string(LANECHASE_TEST_DATA) + "/records/autopilot.run", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened gives an empty vector and stops the test here, before bytes[5]
    // is read.
    ASSERT_GT(bytes.size(), 7u);
    // The stored file has to stay a version 1 record: written anew by a later recorder it would no
    // longer test the old layout.
    ASSERT_EQ(bytes[5], 1);
    std::string error;
    const std::optional<RunRecord> record = RunRecord::Decode(bytes, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->format, 1);
    // Encode writes the version the record was read with and does not raise it, so an old record
    // survives a round trip byte for byte.
    EXPECT_EQ(record->Encode(), bytes);
}
}  // namespace

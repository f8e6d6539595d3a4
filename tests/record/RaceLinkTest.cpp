// A race link's payload: what is written reads back the same, a won run is cut down to what the
// ghost needs, and every damaged payload is refused with its fault named.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "record/RaceLink.h"

namespace {
// Encodes to 100 bytes: a header of 36, then four points of 16 each. The damaged cases count on
// this layout, on the name's six letters and on the first time being 0.
RaceLink Sample() {
    RaceLink link{.level = 3, .character = "Robot1", .generator = {5, 6, 7, 8}, .points = {}};
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i);
        link.points.push_back({.time = t / 6, .x = 0.5f * t, .y = 0, .z = 10 * t});
    }
    return link;
}

// The first point's time is after the header: magic, version, level, the name, the generator
// and the count.
constexpr size_t firstPointAt = 6 + 1 + 4 + 1 + 6 + 16 + 2;

// Copies the bytes because the offset need not be aligned for a float. The caller must leave room
// for four bytes at `at`.
void PutFloat(std::vector<uint8_t>& bytes, size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

TEST(RaceLink, ReadsBackWhatItWrites) {
    const RaceLink link = Sample();
    std::string error;
    std::optional<RaceLink> read = RaceLink::Decode(link.Encode(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, link);
}

// A session of a lost run and a won one, its checkpoints every ten steps.
RunRecord Session(uint32_t wonSteps) {
    RunRecord session;
    session.runs = {
        {.startFrame = 0, .level = 1, .character = "Slime1", .ended = true, .endFrame = 50},
        {.startFrame = 100,
         .startTime = 1.5f,
         .level = 2,
         .character = "Cat1",
         .generator = {1, 2, 3, 4},
         .ended = true,
         .endFrame = 100 + wonSteps,
         .won = true,
         .payout = 40}};
    // Runs on for 20 steps past the won run, so there are checkpoints on both sides of it to leave
    // out. Each z equals its frame, which lets a test tell which checkpoint a point came from.
    for (uint32_t frame = 9; frame < 100 + wonSteps + 20; frame += 10) {
        session.checkpoints.push_back({.frame = frame,
                                       .z = static_cast<float>(frame),
                                       .time = static_cast<float>(frame) / 60,
                                       .score = 1});
    }
    return session;
}

TEST(RaceLink, KeepsOnlyTheWonRunsPathFromItsStart) {
    // The won run spans steps 100 to 160, which hold the checkpoints 109, 119 and so on to 159:
    // six points. Their times are counted from the run's startTime of 1.5, and the generator
    // passed in is used, not the run's own {1, 2, 3, 4}.
    std::optional<RaceLink> link = RaceLink::Of(Session(60), {9, 9, 9, 9});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->level, 2);
    EXPECT_EQ(link->character, "Cat1");
    EXPECT_EQ(link->generator, (std::array<uint32_t, 4>{9, 9, 9, 9}));
    ASSERT_EQ(link->points.size(), 6u);
    EXPECT_EQ(link->points.front().z, 109);
    EXPECT_FLOAT_EQ(link->points.front().time, 109.0f / 60 - 1.5f);
    EXPECT_EQ(link->points.back().z, 159);

    RunRecord lost = Session(60);
    // Now neither run is won, so there is nothing to make a link of.
    lost.runs.back().won = false;
    EXPECT_FALSE(RaceLink::Of(lost, {9, 9, 9, 9}));
}

TEST(RaceLink, ThinsALongRunKeepingItsEnds) {
    // Gives 1000 checkpoints within the run, from 109 to 10099, to be thinned to 256.
    const uint32_t steps = 10 * 1000;
    std::optional<RaceLink> link = RaceLink::Of(Session(steps), {9, 9, 9, 9});
    ASSERT_TRUE(link);
    ASSERT_EQ(link->points.size(), RaceLink::maxPoints);
    EXPECT_EQ(link->points.front().z, 109);
    EXPECT_EQ(link->points.back().z, static_cast<float>(100 + steps - 1));
    std::string error;
    // Decoding refuses a point that is no later than the one before, so this also shows that
    // thinning repeats none.
    EXPECT_TRUE(RaceLink::Decode(link->Encode(), error)) << error;
}

TEST(RaceLink, GhostRunFollowsThePoints) {
    const RunRecord run = Sample().GhostRun();
    ASSERT_EQ(run.runs.size(), 1u);
    EXPECT_EQ(run.runs.front().level, 3);
    EXPECT_TRUE(run.runs.front().won);
    ASSERT_EQ(run.checkpoints.size(), 4u);
    EXPECT_EQ(run.checkpoints[2].z, 20);
    EXPECT_FLOAT_EQ(run.checkpoints[2].time, 2.0f / 6);
}

struct Damage {
    // Also becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    // Changes the link before it is encoded, for faults that Encode writes out as they are. Either
    // function may be null, which skips that stage.
    std::function<void(RaceLink&)> link;
    // Changes the encoded bytes, for faults no link can express, such as another version or a
    // missing byte.
    std::function<void(std::vector<uint8_t>&)> bytes;
    const char* fault;
};

// GoogleTest finds this through the namespace of Damage; without it a failure would show the
// struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

class DamagedLink : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedLink, IsRefusedWithItsFault) {
    const Damage& damage = GetParam();
    RaceLink link = Sample();
    if (damage.link) damage.link(link);
    std::vector<uint8_t> bytes = link.Encode();
    if (damage.bytes) damage.bytes(bytes);
    std::string error;
    EXPECT_FALSE(RaceLink::Decode(bytes, error));
    EXPECT_NE(error.find(damage.fault), std::string::npos) << error;
    // Whole, printable, and naming where.
    EXPECT_TRUE(error.ends_with(")") && error.find(" (at byte ") != std::string::npos) << error;
    // A refused name may hold zeros or a line break, and these must not reach the message.
    EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char c) {
        return c >= ' ' && c <= '~';
    })) << error;
}

// Every ordered comparison with NaN is false, so a range check that looks only for values too low
// or too high would let it pass.
const float nan = std::numeric_limits<float>::quiet_NaN();

// In the sample the version is at byte 6, the level at 7, the name's length at 11, its text at 12
// and the generator at 18. Cutting to 14 bytes thus leaves two letters of the name, and dropping
// the last byte leaves 63 of the 64 the points need. TimeBackwards writes -0.0, which equals the
// first point's 0, so equal times are refused too. OverTheLimit must fail on size before anything
// else is read, as its fault is at byte 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedLink,
    ::testing::Values(
        Damage{"Empty", nullptr, [](auto& b) { b.clear(); }, "the magic is cut short (at byte 0)"},
        Damage{"NoLink", nullptr, [](auto& b) { b[1] = 'X'; }, "not a race link"},
        Damage{"OtherVersion", nullptr, [](auto& b) { b[6] = 2; },
               "version 2 is not known (at byte 6)"},
        Damage{"NoLevel", [](RaceLink& l) { l.level = 0; }, nullptr,
               "level 0 is outside 1 to 1000000 (at byte 7)"},
        Damage{"UnknownCharacter", [](RaceLink& l) { l.character = "Slime0"; }, nullptr,
               "no character is called 'Slime0' (at byte 12)"},
        Damage{"NameOfNoText", [](RaceLink& l) { l.character = std::string(255, '\0'); }, nullptr,
               "no character has a name of 255 bytes like this (at byte 12)"},
        Damage{"NameOfOtherText", [](RaceLink& l) { l.character = "Slime\n1"; }, nullptr,
               "no character has a name of 7 bytes like this (at byte 12)"},
        Damage{"NameCutShort", nullptr, [](auto& b) { b.resize(14); },
               "the character is cut short"},
        Damage{"DeadGenerator", [](RaceLink& l) { l.generator = {}; }, nullptr,
               "the generator's state is all zero (at byte 18)"},
        Damage{"NoCheckpoint", [](RaceLink& l) { l.points.clear(); }, nullptr,
               "0 checkpoints, not 1 to 256"},
        Damage{"TooManyCheckpoints",
               [](RaceLink& l) {
                   // Rising times leave the count as the only fault, and 257 points stay well
                   // under the size limit.
                   l.points.clear();
                   for (size_t i = 0; i <= RaceLink::maxPoints; ++i) {
                       l.points.push_back({.time = static_cast<float>(i)});
                   }
               },
               nullptr, "257 checkpoints, not 1 to 256"},
        Damage{"CheckpointsCutShort", nullptr, [](auto& b) { b.pop_back(); },
               "4 checkpoints cannot fit in the 63 bytes left"},
        Damage{"BytesAfterTheEnd", nullptr, [](auto& b) { b.push_back(0); },
               "1 bytes follow the last checkpoint"},
        Damage{"TimeNotANumber", nullptr, [](auto& b) { PutFloat(b, firstPointAt, nan); },
               "checkpoint 0 has no time within a day"},
        Damage{"TimeBackwards", nullptr, [](auto& b) { PutFloat(b, firstPointAt + 16, -0.0f); },
               "checkpoint 1 is not later than the one before"},
        Damage{"PlaceFarAway", nullptr, [](auto& b) { PutFloat(b, firstPointAt + 12, 2e6f); },
               "checkpoint 0 is at no place on the course"},
        Damage{"OverTheLimit", nullptr, [](auto& b) { b.resize(RaceLink::maxBytes + 1); },
               "the link holds 16385 bytes, over 16384 (at byte 0)"}),
    [](const auto& info) { return info.param.name; });
}  // namespace

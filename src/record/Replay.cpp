/*
 * Reads a run record back, feeds it step by step to a running game, and finds where a second
 * recording parts from the first. ReadRunRecord loads and decodes the file and StartingSave its
 * save; ReplayFeed then walks the frame times and events with cursors that move only forward, so
 * steps must be asked for in order, FrameTime and Events with the same number. ReplayCheck
 * compares two records in a like manner, keeping its place between calls. The feed keeps
 * references to the record and the game, which must outlive it.
 */
#include "record/Replay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/SaveSystem.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/Storage.h"
#include "run/GameContext.h"

namespace {
std::string Number(double value) {
    char text[32];
    // Nine significant digits tell any two different floats apart, so values that differ do not
    // print alike: 0.1f comes out as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string Describe(const RunRecord::Checkpoint& point) {
    return "runner at (" + Number(point.x) + ", " + Number(point.y) + ", " + Number(point.z) +
           "), clock " + Number(point.time) + " s, score " + std::to_string(point.score) +
           ", diamonds " + std::to_string(point.diamonds);
}

std::string Describe(const RunRecord::Run& run) {
    std::string generator;
    for (uint32_t word : run.generator) generator += " " + std::to_string(word);
    return "level " + std::to_string(run.level) + " as " + run.character + ", generator" +
           generator;
}
// With the score, hits and diamonds picked when the record holds them (from version 2).
std::string DescribeEnd(const RunRecord::Run& run, bool results) {
    std::string end = std::string(run.won ? "won" : "lost") + " at frame " +
                      std::to_string(run.endFrame) + ", payout " + std::to_string(run.payout);
    if (results) {
        end += ", score " + std::to_string(run.score) + ", hits " + std::to_string(run.hits) +
               ", diamonds picked " + std::to_string(run.diamondsPicked);
    }
    return end;
}
}  // namespace

std::optional<RunRecord> ReadRunRecord(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string fault;
    switch (Storage::ReadFile(path, RunRecord::maxBytes, bytes, fault)) {
        case Storage::ReadResult::Read:
            break;
        case Storage::ReadResult::Missing:
            error = path + ": no such file";
            return std::nullopt;
        case Storage::ReadResult::Denied:
        case Storage::ReadResult::Failed:
            error = fault;
            return std::nullopt;
    }
    std::optional<RunRecord> record = RunRecord::Decode(bytes, fault);
    if (!record) error = path + ": " + fault;
    return record;
}

std::optional<PlayerData> StartingSave(const RunRecord& record, std::string& error) {
    if (record.save.empty()) {
        error = "the record holds no save to start from (a ghost is followed, not replayed)";
        return std::nullopt;
    }
    std::string fault;
    std::optional<PlayerData> save = SaveSystem::Decode(record.save, fault);
    if (!save) error = "the record's save does not read: " + fault;
    return save;
}

ReplayFeed::ReplayFeed(const RunRecord& record, GameContext& game,
                       std::function<void(bool)> visibility)
    : record_(record),
      game_(game),
      visibility_(std::move(visibility)),
      frames_(static_cast<long>(record.FrameCount())),
      canvasWidth_(record.canvasWidth),
      canvasHeight_(record.canvasHeight) {}

// stretch_ counts the stretches entered, so the current one is stretch_ - 1. With stretches of 3
// steps and 2 steps, frame 0 enters the first and sets stretchEnd_ to 3, and frame 3 enters the
// second and sets it to 5. Past the end the last time is kept; a record without stretches gives 0.
// An earlier frame would get the time of the stretch already reached.
float ReplayFeed::FrameTime(long frame) {
    const std::vector<RunRecord::FrameTimes>& times = record_.frameTimes;
    while (frame >= stretchEnd_ && stretch_ < times.size()) stretchEnd_ += times[stretch_++].count;
    return stretch_ > 0 ? times[stretch_ - 1].frameTime : 0;
}

void ReplayFeed::Events(long frame) {
    using Kind = RunRecord::Event::Kind;
    const std::vector<RunRecord::Event>& events = record_.events;
    // Taking frames up to and including this one hands over the events of a skipped step late
    // instead of losing them; nextEvent_ keeps an event from being handed over twice.
    for (; nextEvent_ < events.size() && static_cast<long>(events[nextEvent_].frame) <= frame;
         ++nextEvent_) {
        const RunRecord::Event& e = events[nextEvent_];
        switch (e.kind) {
            case Kind::Down:
                Input::Down(e.finger, {e.x, e.y});
                break;
            case Kind::Move:
                Input::MoveTo(e.finger, {e.x, e.y});
                break;
            case Kind::Up:
                Input::Up(e.finger);
                break;
            case Kind::Cancel:
                Input::Cancel(e.finger);
                break;
            case Kind::Hide:
            case Kind::Show:
                visibility_(e.kind == Kind::Show);
                break;
            case Kind::Canvas:
                // Only noted here: Screen changes after the loop, once this step's touches are
                // handed over. The Recorder likewise writes a resize after the touches heard for
                // that step.
                canvasWidth_ = e.width;
                canvasHeight_ = e.height;
                break;
            case Kind::Assists:
                game_.state.assists = {.sensitivity = e.sensitivity,
                                       .steeringHelp = e.steeringHelp};
                break;
        }
    }
    Screen::width = canvasWidth_;
    Screen::height = canvasHeight_;
}

// Compares runs, then ends, then checkpoints, each from its own cursor. A cursor moves past an
// entry only when both records agree on it, so a difference is returned again by the next call.
// Runs and checkpoints that the record alone holds are no difference here, for the replay may not
// have reached them. The cursors are indexes: neither record may lose entries from its front
// between calls.
std::optional<std::string> ReplayCheck::Next(const RunRecord& recorded, const RunRecord& replayed) {
    for (; runs < replayed.runs.size(); ++runs) {
        const RunRecord::Run& got = replayed.runs[runs];
        if (runs >= recorded.runs.size()) {
            return "frame " + std::to_string(got.startFrame) + ": the replay starts a run (" +
                   Describe(got) + ") the record does not";
        }
        const RunRecord::Run& want = recorded.runs[runs];
        if (got.startFrame != want.startFrame || got.startTime != want.startTime ||
            got.level != want.level || got.character != want.character ||
            got.generator != want.generator) {
            // The earlier of the two frames is named, as the two part there: starts at 120 and 118
            // report frame 118.
            return "frame " + std::to_string(std::min(got.startFrame, want.startFrame)) +
                   ": the replay starts a run at frame " + std::to_string(got.startFrame) + " (" +
                   Describe(got) + "), the record at frame " + std::to_string(want.startFrame) +
                   " (" + Describe(want) + ")";
        }
    }
    const uint64_t steps = replayed.FrameCount();
    // A version 1 record stores no score, hits or diamonds picked, so comparing them would set
    // real results against mere defaults.
    const bool results = recorded.format >= 2;
    for (; ends < std::min(replayed.runs.size(), recorded.runs.size()); ++ends) {
        const RunRecord::Run& got = replayed.runs[ends];
        const RunRecord::Run& want = recorded.runs[ends];
        const std::string run = "run " + std::to_string(ends + 1);
        // steps counts the steps written, so the last one is steps - 1. For an end recorded at
        // frame 900, 900 steps are not enough to judge and the check waits; at 901 a run still
        // going is a difference.
        if (!got.ended && (!want.ended || steps <= want.endFrame)) break;
        if (!got.ended) {
            return "frame " + std::to_string(want.endFrame) + ": " + run + " ends in the record (" +
                   DescribeEnd(want, results) + "), not in the replay";
        }
        if (!want.ended) {
            return "frame " + std::to_string(got.endFrame) + ": " + run + " ends in the replay (" +
                   DescribeEnd(got, results) + "), not in the record";
        }
        if (got.endFrame != want.endFrame || got.won != want.won || got.payout != want.payout ||
            (results && (got.score != want.score || got.hits != want.hits ||
                         got.diamondsPicked != want.diamondsPicked))) {
            return "frame " + std::to_string(std::min(got.endFrame, want.endFrame)) + ": " + run +
                   " ends in the replay " + DescribeEnd(got, results) + "; in the record " +
                   DescribeEnd(want, results);
        }
    }
    for (; checkpoints < replayed.checkpoints.size(); ++checkpoints) {
        const RunRecord::Checkpoint& got = replayed.checkpoints[checkpoints];
        if (checkpoints >= recorded.checkpoints.size()) {
            return "frame " + std::to_string(got.frame) + ": the record has no checkpoint here";
        }
        const RunRecord::Checkpoint& want = recorded.checkpoints[checkpoints];
        if (!(got == want)) {
            return "frame " + std::to_string(want.frame) + ": the replay has the " + Describe(got) +
                   "; the record, the " + Describe(want);
        }
    }
    return std::nullopt;
}

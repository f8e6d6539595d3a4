#pragma once
// Playing a run record again: reading it from a file, feeding its steps to a headless host, and
// telling where a replay parts from it.
//
//     std::optional<RunRecord> record = ReadRunRecord(path, error);
//     std::optional<PlayerData> save = StartingSave(*record, error);
//     GameSession session(record->seed, *save);
//     HeadlessHost& host = session.BuildHeadless(record->canvasWidth, record->canvasHeight);
//     ReplayFeed feed(*record, session.VisibilityListener());
//     host.SetInputSource([&](long frame) {
//         host.SetFrameTime(feed.FrameTime(frame));
//         feed.Events(frame);
//     });
//     while (host.frame() < feed.frames()) host.RunFrame();
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/PlayerData.h"
#include "record/RunRecord.h"

class GameContext;

// The record in the file at `path` (a regular file of at most RunRecord::maxBytes); on failure
// `error` names the file and the fault.
std::optional<RunRecord> ReadRunRecord(const std::string& path, std::string& error);
// The player record the recorded session started from, as the game loads it.
std::optional<PlayerData> StartingSave(const RunRecord& record, std::string& error);

// A record's steps, one after the other, for a host's input source: each step's real frame
// time, and its events (touches, hidden and shown, the canvas size, the assists) in their order.
class ReplayFeed {
  public:
    ReplayFeed(const RunRecord& record, GameContext& game,
               std::function<void(bool shown)> visibility);

    // The steps the record holds.
    long frames() const { return frames_; }
    // The real time of step `frame`, asked in the order of the steps.
    float FrameTime(long frame);
    // Hands the touch model, the visibility listener, the screen and the game's assists step
    // `frame`'s events; the screen keeps the record's canvas size whatever the host made it.
    void Events(long frame);

  private:
    const RunRecord& record_;
    GameContext& game_;
    std::function<void(bool)> visibility_;
    long frames_;
    size_t nextEvent_ = 0;
    size_t stretch_ = 0;
    // The first step after the current stretch.
    long stretchEnd_ = 0;
    int canvasWidth_;
    int canvasHeight_;
};

// Compares what a replay has written down so far with the record, from `checked` on (which it
// moves past what agrees): the first checkpoint, run start or run end (its result, end frame,
// payout, and from version 2 its score, hits and diamonds picked) that differs, named by its frame
// with both values; none while they agree. A run's end is told once the replay has ended it, or has
// gone past the step the record ends it in.
struct ReplayCheck {
    size_t checkpoints = 0;
    size_t runs = 0;
    size_t ends = 0;
    std::optional<std::string> Next(const RunRecord& recorded, const RunRecord& replayed);
};

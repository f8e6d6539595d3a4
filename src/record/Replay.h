#pragma once
// Playing a run record again: reading it from a file, feeding its steps to a headless host, and
// telling where a replay parts from it.
//
//     std::optional<RunRecord> record = ReadRunRecord(path, error);
//     std::optional<PlayerData> save = StartingSave(*record, error);
//     GameSession session(record->seed, *save);
//     HeadlessHost& host = session.BuildHeadless(record->canvasWidth, record->canvasHeight);
//     ReplayFeed feed(*record, host, Visibility::OnVisibilityChanged);
//     while (host.frame() < feed.frames()) host.RunFrame();
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/PlayerData.h"
#include "platform/host/HeadlessHost.h"
#include "record/RunRecord.h"

// The record in the file at `path` (a regular file of at most RunRecord::maxBytes); on failure
// `error` names the file and the fault.
std::optional<RunRecord> ReadRunRecord(const std::string& path, std::string& error);
// The player record the recorded session started from, as the game loads it.
std::optional<PlayerData> StartingSave(const RunRecord& record, std::string& error);

// The host's input source while it lives: before each step, that step's events (touches,
// hidden and shown, canvas sizes) in their order and its real frame time.
class ReplayFeed {
  public:
    ReplayFeed(const RunRecord& record, HeadlessHost& host,
               std::function<void(bool shown)> visibility);
    ReplayFeed(const ReplayFeed&) = delete;
    ReplayFeed& operator=(const ReplayFeed&) = delete;

    // The steps the record holds.
    long frames() const { return frames_; }

  private:
    void Feed(long frame);

    const RunRecord& record_;
    HeadlessHost& host_;
    std::function<void(bool)> visibility_;
    long frames_;
    size_t nextEvent_ = 0;
    size_t stretch_ = 0;
    uint32_t leftInStretch_ = 0;
};

// Compares what a replay has written down so far with the record, from `checked` on (which it
// moves past what agrees): the first checkpoint or run start that differs, named by its frame
// with both values; none while they agree.
struct ReplayCheck {
    size_t checkpoints = 0;
    size_t runs = 0;
    std::optional<std::string> Next(const RunRecord& recorded, const RunRecord& replayed);
};

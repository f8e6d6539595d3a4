/*
 * Keeps one file per level with its best won run and reads it back. Offer takes the last run of a
 * session, compares its payout with what Load finds, and writes the result of Cut over the old
 * file. Load checks a decoded record against the level and moves a file that fails aside. Offer
 * relies on Load to tell a refused file from a missing or damaged one, since just the refused one
 * stops it from writing.
 */
#include "record/BestRuns.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace {
std::optional<std::string> PathOf(int32_t level, bool make) {
    std::string error;
    // The folder's own error is dropped here; callers learn just that there is no path.
    std::optional<std::string> folder =
        make ? Storage::DataFolder(error) : Storage::FindDataFolder(error);
    if (!folder) return std::nullopt;
    return *folder + "/BestRun." + std::to_string(level) + ".run";
}

// What a best run of `level` must be beyond a readable record.
std::optional<std::string> FaultOf(const RunRecord& best, int32_t level) {
    // The count is checked first, because front() below needs a run.
    if (best.runs.size() != 1) return "it holds " + std::to_string(best.runs.size()) + " runs";
    const RunRecord::Run& run = best.runs.front();
    if (run.level != level) return "its run is of level " + std::to_string(run.level);
    if (run.startFrame != 0 || run.startTime != 0) return "its run is not cut to its own steps";
    if (!run.won) return "its run was not won";
    // Ghost::PlaceAt reads the first and last checkpoint, so a record without one must not get
    // through.
    if (best.checkpoints.empty()) return "it has no checkpoint";
    return std::nullopt;
}
}  // namespace

RunRecord BestRuns::Cut(const RunRecord& session, const RunRecord::Run& run) {
    RunRecord best;
    best.build = session.build;
    best.seed = session.seed;
    best.generator = run.generator;
    best.canvasWidth = session.canvasWidth;
    best.canvasHeight = session.canvasHeight;
    best.checkpointInterval = session.checkpointInterval;
    uint32_t frame = 0;
    for (const RunRecord::FrameTimes& times : session.frameTimes) {
        // Each entry stands for count frames of equal time, so frame numbers the session's frames
        // one by one across entries.
        for (uint32_t i = 0; i < times.count; ++i, ++frame) {
            if (frame >= run.startFrame && frame <= run.endFrame) best.AddFrame(times.frameTime);
        }
        // Frame numbers only grow, so later entries have nothing for this run.
        if (frame > run.endFrame) break;
    }
    RunRecord::Run cut = run;
    cut.startFrame = 0;
    cut.startTime = 0;
    // A run over frames 100 to 250 becomes 0 to 150, both ends included: 151 frame times are kept,
    // and a checkpoint at frame 130 moves to 30.
    cut.endFrame = run.endFrame - run.startFrame;
    best.runs.push_back(cut);
    for (const RunRecord::Checkpoint& point : session.checkpoints) {
        if (point.frame < run.startFrame || point.frame > run.endFrame) continue;
        RunRecord::Checkpoint moved = point;
        moved.frame -= run.startFrame;
        moved.time -= run.startTime;
        best.checkpoints.push_back(moved);
    }
    return best;
}

bool BestRuns::Offer(const RunRecord& session, std::string& error) {
    // Having nothing to keep is no failure: a session with no run, or whose last run is unfinished
    // or lost, returns true.
    if (session.runs.empty()) return true;
    const RunRecord::Run& run = session.runs.back();
    if (!run.ended || !run.won) return true;
    // Load fills error only when the file is denied, so error must come in empty for the test
    // below to mean that.
    std::optional<RunRecord> kept = Load(run.level, &error);
    // One this user may not read may be the better run: it is not replaced.
    if (!error.empty()) return false;
    // On an equal payout the earlier run stays. Load returns a record only when it holds exactly
    // one run, so front() is there.
    if (kept && kept->runs.front().payout >= run.payout) return true;
    const std::vector<uint8_t> bytes = Cut(session, run).Encode();
    // A run too long to keep is no best run to follow.
    if (bytes.size() > maxBytes) return true;
    std::optional<std::string> path = PathOf(run.level, true);
    if (!path) {
        error = "no data folder for the best run";
        return false;
    }
    return Storage::ReplaceFile(*path, bytes, error);
}

std::optional<RunRecord> BestRuns::Load(int32_t level, std::string* denied) {
    std::optional<std::string> path = PathOf(level, false);
    if (!path) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::string error;
    switch (Storage::ReadFile(*path, maxBytes, bytes, error)) {
        case Storage::ReadResult::Missing:
            return std::nullopt;
        case Storage::ReadResult::Denied:
            if (denied) *denied = error;
            return std::nullopt;
        case Storage::ReadResult::Failed:
            // A failed read goes the same way as a record that does not decode: it is moved aside
            // below.
            break;
        case Storage::ReadResult::Read:
            if (std::optional<RunRecord> best = RunRecord::Decode(bytes, error)) {
                std::optional<std::string> fault = FaultOf(*best, level);
                if (!fault) return best;
                // Puts the reason from FaultOf into the log line below.
                error = *fault;
            }
            break;
    }
    std::string kept;
    std::string moveError;
    // If the move fails the file stays where it is, and the level still counts as having no best
    // run.
    if (Storage::KeepAside(*path, *path + ".damaged", 1, kept, moveError)) {
        Log::Write("the best run " + *path + " does not read (" + error + "); kept as " + kept);
    } else {
        Log::Write("the best run " + *path + " does not read (" + error +
                   ") and stays: " + moveError);
    }
    return std::nullopt;
}

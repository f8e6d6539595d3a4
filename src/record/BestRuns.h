#pragma once
// The best won run of each level (the highest payout), kept in the data folder as
// "BestRun.LEVEL.run": a run record of that run alone, its frames and clock counted from its
// start, with its checkpoints and no touches or save, so it is followed, never replayed. A file
// over maxBytes is not written. One that does not read as such a record is moved aside as
// "BestRun.LEVEL.run.damaged.N" (the newest kept) and counts as none: a damaged best run never
// stops a game. One this user may not open is not damaged: it is neither moved nor replaced.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "record/RunRecord.h"

class BestRuns {
  public:
    BestRuns() = delete;

    static constexpr size_t maxBytes = 256 << 10;

    // Keeps the last run of `session` if it is won, ended and pays more than the level's best
    // run so far; false when it could not be written, or the level's best run is there but
    // may not be read (`error` says why).
    static bool Offer(const RunRecord& session, std::string& error);
    // The level's best run, if one is kept and reads; `denied`, if given, says why when the
    // file is there but may not be opened.
    static std::optional<RunRecord> Load(int32_t level, std::string* denied = nullptr);
    // The run alone, cut out of `session`.
    static RunRecord Cut(const RunRecord& session, const RunRecord::Run& run);
};

// Feeds arbitrary bytes to the run record's reader. Besides the sanitizers' own checks, every
// answer must be a named error or a record that keeps the reader's promises, since a replay
// walks it without checking again, and that writes back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "record/RunRecord.h"

namespace {
void Require(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<RunRecord> record = RunRecord::Decode({data, size}, error);
    if (!record) {
        Require(!error.empty());
        return 0;
    }
    const uint64_t frames = record->FrameCount();
    Require(frames <= RunRecord::maxFrames);
    for (size_t i = 0; i < record->events.size(); ++i) {
        Require(record->events[i].frame < frames);
        Require(i == 0 || record->events[i - 1].frame <= record->events[i].frame);
    }
    for (size_t i = 0; i < record->checkpoints.size(); ++i) {
        Require(record->checkpoints[i].frame < frames);
        Require(i == 0 || record->checkpoints[i - 1].frame < record->checkpoints[i].frame);
    }
    const std::vector<uint8_t> again = record->Encode();
    Require(again.size() == size && std::equal(again.begin(), again.end(), data));
    return 0;
}

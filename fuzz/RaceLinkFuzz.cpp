// Feeds arbitrary bytes to the race link's reader. Besides the sanitizers' own checks, every
// answer must be a named error or a link that keeps the reader's promises (the ghost divides by
// the time between checkpoints) and writes back to the very same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "record/RaceLink.h"

namespace {
void Require(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<RaceLink> link = RaceLink::Decode({data, size}, error);
    if (!link) {
        Require(!error.empty());
        return 0;
    }
    Require(!link->points.empty() && link->points.size() <= RaceLink::maxPoints);
    for (size_t i = 1; i < link->points.size(); ++i) {
        Require(link->points[i - 1].time < link->points[i].time);
    }
    const std::vector<uint8_t> again = link->Encode();
    Require(again.size() == size && std::equal(again.begin(), again.end(), data));
    return 0;
}

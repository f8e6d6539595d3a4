#include "ZSweep.h"

#include <algorithm>

void ZSweep::Clear() {
    entries_.clear();
}

void ZSweep::Add(const Bounds& bounds, uint32_t id, bool fixed) {
    entries_.push_back(Entry{bounds, id, fixed});
}

const std::vector<std::pair<uint32_t, uint32_t>>& ZSweep::Pairs(bool movingPairs) {
    starts_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i)
        starts_.push_back(Start{entries_[i].bounds.min.z, i});
    std::sort(starts_.begin(), starts_.end());
    pairs_.clear();
    openFixed_.clear();
    openMoving_.clear();
    for (const Start& start : starts_) {
        const Entry& entry = entries_[start.entry];
        // Boxes that ended before this one starts can meet nothing further along: drop them in
        // the pass that pairs this one with the rest. Scenery waits for the next moving volume.
        auto pass = [&](std::vector<const Entry*>& open) {
            size_t kept = 0;
            for (const Entry* other : open) {
                if (other->bounds.max.z < start.z) continue;
                open[kept++] = other;
                if (other->bounds.Intersects(entry.bounds)) {
                    pairs_.emplace_back(std::min(other->id, entry.id),
                                        std::max(other->id, entry.id));
                }
            }
            open.resize(kept);
        };
        if (!entry.fixed) pass(openFixed_);
        if (entry.fixed || movingPairs) pass(openMoving_);
        (entry.fixed ? openFixed_ : openMoving_).push_back(&entry);
    }
    return pairs_;
}

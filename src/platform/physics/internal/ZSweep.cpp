#include "ZSweep.h"

#include <algorithm>

void ZSweep::Clear() {
    entries_.clear();
}

void ZSweep::Add(const Bounds& bounds, uint32_t id, bool fixed, Rank* rank) {
    entries_.push_back(Entry{bounds, id, fixed, rank});
}

void ZSweep::Sort() {
    // The entries ranked in the last sort in that order, then the others: what moved since is
    // then nearly in place, and an insertion sort gives the one order a full sort gives. Should
    // much have moved, a full sort takes over.
    constexpr uint32_t none = UINT32_MAX;
    auto ranked = [this](const Entry& e) {
        return e.rank && sorts_ != 0 && e.rank->sort == sorts_;
    };
    byRank_.assign(lastCount_, none);
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (ranked(entries_[i])) byRank_[entries_[i].rank->place] = i;
    }
    starts_.clear();
    for (uint32_t i : byRank_) {
        if (i != none) starts_.push_back(Start{entries_[i].bounds.min.z, i});
    }
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (!ranked(entries_[i])) starts_.push_back(Start{entries_[i].bounds.min.z, i});
    }
    size_t budget = 8 * starts_.size() + 64;
    for (size_t k = 1; k < starts_.size() && budget > 0; ++k) {
        const Start start = starts_[k];
        size_t j = k;
        for (; j > 0 && start < starts_[j - 1] && budget > 0; --j, --budget)
            starts_[j] = starts_[j - 1];
        starts_[j] = start;
    }
    if (budget == 0) std::sort(starts_.begin(), starts_.end());
    ++sorts_;
    lastCount_ = 0;
    for (const Start& start : starts_) {
        if (Rank* rank = entries_[start.entry].rank) *rank = Rank{lastCount_++, sorts_};
    }
}

const std::vector<std::pair<uint32_t, uint32_t>>& ZSweep::Pairs(bool movingPairs) {
    pairs_.clear();
    if (!movingPairs &&
        std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.fixed; })) {
        return pairs_;
    }
    Sort();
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

#pragma once
// The fixed volumes that have stood still for a while, kept in cells along z from one step to
// the next: a step finds those near each moving volume without looking at the rest, so its work
// does not grow with the course built so far.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/Bounds.h"

class Collider;

class RestingIndex {
  public:
    // `box` stays the entry's until it is removed.
    void Insert(const Collider* collider, const Bounds& box);
    void Remove(const Collider* collider, const Bounds& box);
    // Each entry whose box meets `box`, once: found(collider).
    template <class Found>
    void Near(const Bounds& box, Found&& found) const;

  private:
    struct Entry {
        const Collider* collider;
        Bounds box;
    };
    // A box beyond this along z, or over more cells than this, is kept apart and met by every
    // query.
    static constexpr float kReach = 1e6f;
    static constexpr int64_t kMaxCells = 64;
    static constexpr float kCell = 4;
    static int64_t CellOf(float z);
    static bool InCells(const Bounds& box);

    std::vector<std::vector<Entry>> cells_;
    int64_t firstCell_ = 0;
    std::vector<Entry> apart_;
};

template <class Found>
void RestingIndex::Near(const Bounds& box, Found&& found) const {
    for (const Entry& e : apart_) {
        if (e.box.Intersects(box)) found(e.collider);
    }
    if (cells_.empty() || !(box.min.z <= box.max.z)) return;
    const int64_t last = firstCell_ + static_cast<int64_t>(cells_.size()) - 1;
    const int64_t from = box.min.z > -kReach ? std::max(CellOf(box.min.z), firstCell_) : firstCell_;
    const int64_t to = box.max.z < kReach ? std::min(CellOf(box.max.z), last) : last;
    for (int64_t cell = from; cell <= to; ++cell) {
        for (const Entry& e : cells_[static_cast<size_t>(cell - firstCell_)]) {
            // An entry over several cells is met in the one where the two boxes' overlap
            // along z begins.
            if (e.box.Intersects(box) && CellOf(std::max(e.box.min.z, box.min.z)) == cell) {
                found(e.collider);
            }
        }
    }
}

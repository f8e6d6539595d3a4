/*
 * Files a resting box under every 4-unit cell of z it touches, in an unbroken run of cells
 * starting at firstCell_ that grows at either end. Boxes too far out, too long or out of order
 * along z go to one separate list. Remove works out the same choice and cells again from the box,
 * so it needs the very bounds that Insert was given.
 */
#include "RestingIndex.h"

#include <algorithm>
#include <cmath>

int64_t RestingIndex::CellOf(float z) {
    // Floor, since a bare cast rounds toward zero: z = -1 belongs to cell -1, not 0.
    return static_cast<int64_t>(std::floor(z / kCell));
}

bool RestingIndex::InCells(const Bounds& box) {
    return box.min.z > -kReach && box.max.z < kReach && box.min.z <= box.max.z &&
           CellOf(box.max.z) - CellOf(box.min.z) < kMaxCells;
}

void RestingIndex::Insert(const Collider* collider, const Bounds& box) {
    if (!InCells(box)) {
        apart_.push_back(Entry{collider, box});
        return;
    }
    const int64_t from = CellOf(box.min.z), to = CellOf(box.max.z);
    if (cells_.empty()) firstCell_ = from;
    if (from < firstCell_) {
        cells_.insert(cells_.begin(), static_cast<size_t>(firstCell_ - from), {});
        firstCell_ = from;
    }
    if (to - firstCell_ >= static_cast<int64_t>(cells_.size())) {
        cells_.resize(static_cast<size_t>(to - firstCell_ + 1));
    }
    for (int64_t cell = from; cell <= to; ++cell) {
        cells_[static_cast<size_t>(cell - firstCell_)].push_back(Entry{collider, box});
    }
}

void RestingIndex::Remove(const Collider* collider, const Bounds& box) {
    auto drop = [collider](std::vector<Entry>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [collider](const Entry& e) { return e.collider == collider; });
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (!InCells(box)) {
        drop(apart_);
        return;
    }
    for (int64_t cell = CellOf(box.min.z); cell <= CellOf(box.max.z); ++cell) {
        drop(cells_[static_cast<size_t>(cell - firstCell_)]);
    }
}

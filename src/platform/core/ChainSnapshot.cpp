/*
 * Records a transform's chain of parents and later tells how the present chain differs from it.
 * Compare leaves the record alone, so a change is reported again until Take is called.
 */
#include "ChainSnapshot.h"

#include <cstring>

#include "Transform.h"

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

ChainSnapshot::Change ChainSnapshot::Compare(const Transform* first) const {
    if (!taken_) return Change::Ancestors;
    bool same = true;
    size_t i = 0;
    for (const Transform* t = first; t; t = t->parent(), ++i) {
        if (i == links_.size() || links_[i].transform != t) return Change::Ancestors;
        const Link& link = links_[i];
        // The walk goes on after a difference, because another object further up must still turn
        // the answer into Ancestors.
        same = same && SameBits(link.position, t->localPosition) &&
               SameBits(link.rotation, t->localRotation) && SameBits(link.scale, t->localScale);
    }
    // The chain is now shorter than the recorded one.
    if (i != links_.size()) return Change::Ancestors;
    return same ? Change::None : Change::Placement;
}

void ChainSnapshot::Take(const Transform* first) {
    links_.clear();
    for (const Transform* t = first; t; t = t->parent()) {
        links_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
    taken_ = true;
}

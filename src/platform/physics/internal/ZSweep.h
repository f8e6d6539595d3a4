#pragma once
// Sort and sweep along z: the course is long and thin, so few volumes share a stretch of z and
// the sweep pairs each volume only with those it meets there.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Bounds.h"

class ZSweep {
  public:
    // Where a volume stood in this sweep's last sort, kept by its owner: the next sort starts
    // from that order, so a step whose volumes mostly stand still sorts in one pass.
    struct Rank {
        uint32_t place = 0;
        uint64_t sort = 0;  // the sort it is from; 0 for none
    };

    void Clear();
    // Fixed volumes are never paired with each other. `rank`, when given, outlives the next
    // call of Pairs.
    void Add(const Bounds& bounds, uint32_t id, bool fixed, Rank* rank = nullptr);
    // Every two added volumes whose boxes meet, not both fixed, the smaller id first; in no
    // particular order. With movingPairs false, only pairs of a fixed and a moving volume.
    const std::vector<std::pair<uint32_t, uint32_t>>& Pairs(bool movingPairs);

  private:
    struct Entry {
        Bounds bounds;
        uint32_t id;
        bool fixed;
        Rank* rank;
    };
    void Sort();
    struct Start {
        float z;
        uint32_t entry;  // ties keep the order of Add
        bool operator<(const Start& other) const {
            return z != other.z ? z < other.z : entry < other.entry;
        }
    };
    std::vector<Entry> entries_;
    std::vector<Start> starts_;
    std::vector<uint32_t> byRank_;  // entries by their place in the last sort
    uint64_t sorts_ = 0;
    uint32_t lastCount_ = 0;
    std::vector<const Entry*> openFixed_, openMoving_;
    std::vector<std::pair<uint32_t, uint32_t>> pairs_;
};

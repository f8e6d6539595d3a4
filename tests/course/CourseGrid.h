#pragma once
// A build read back as a grid: per row, the wall levels standing in each of the twelve lanes,
// and what else the row holds. The layout tests check their rules on this view of what was
// placed, not on the steps that placed it.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "course/CourseRecord.h"
#include "platform/core/Math.h"

constexpr float Lane(int index) {
    return -5.5f + static_cast<float>(index);
}
int LaneIndex(float x);
bool IsEdge(float x);

struct GridRow {
    float z = 0;
    // Bit i set: a wall block at level i in that lane.
    std::array<int, 12> walls{};
    std::vector<Vector3> diamonds;  // common and special, standing at the row's z
    std::vector<Vector3> speedUps;
    std::vector<Vector3> pillars;  // "Objects/Column1"
    std::vector<Vector3> cannons, gates, propellers, spikes, swings;

    bool IsHazardRow() const {
        return !cannons.empty() || !gates.empty() || !propellers.empty() || !spikes.empty();
    }
    // Maximal stretches of lanes whose wall mask satisfies `filled`: {first index, count}.
    template <class F>
    std::vector<std::pair<int, int>> Stretches(F filled) const {
        std::vector<std::pair<int, int>> found;
        for (int i = 0; i < 12; ++i) {
            if (!filled(walls[i])) continue;
            if (!found.empty() && found.back().first + found.back().second == i) {
                ++found.back().second;
            } else {
                found.push_back({i, 1});
            }
        }
        return found;
    }
};

// Rows keyed by z; a row exists once something stands at its z.
std::map<float, GridRow> GridOf(const CourseBuild& build);
// Every diamond of the build, links included.
std::vector<Vector3> DiamondsOf(const CourseBuild& build);

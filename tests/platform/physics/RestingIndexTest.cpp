#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/internal/RestingIndex.h"

namespace {

Bounds Box(float fromZ, float toZ, float x = 0) {
    return Bounds{{x - 1, -1, fromZ}, {x + 1, 1, toZ}};
}

// Collider pointers stand in as names: the index never looks behind them.
const Collider* Named(int n) {
    return reinterpret_cast<const Collider*>(static_cast<uintptr_t>(0x1000 + 16 * n));
}

std::vector<const Collider*> Near(const RestingIndex& index, const Bounds& box) {
    std::vector<const Collider*> found;
    index.Near(box, [&](const Collider* c) { found.push_back(c); });
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(RestingIndex, FindsEachEntryThatMeetsABoxOnceWhateverCellsBothCover) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    RestingIndex index;
    index.Insert(Named(0), Box(0, 1));         // within one cell
    index.Insert(Named(1), Box(-3, 30));       // over several cells
    index.Insert(Named(2), Box(0, 1, 10));     // beside the others in x
    index.Insert(Named(3), Box(-inf, inf));    // kept apart: no cells reach it
    index.Insert(Named(4), Box(-1e5f, 1e5f));  // kept apart: too many cells
    index.Insert(Named(5), Box(400, 401));     // far along
    struct Case {
        const char* name;
        Bounds box;
        std::vector<int> found;
    };
    const Case cases[] = {
        {"inside one cell", Box(0.2f, 0.4f), {0, 1, 3, 4}},
        {"over many cells", Box(-2, 30), {0, 1, 3, 4}},
        {"touching a face", Box(1, 2), {0, 1, 3, 4}},
        {"beyond every cell", Box(1000, 1001), {3, 4}},
        {"before every cell", Box(-900, -899), {3, 4}},
        {"far along", Box(400.5f, 402), {3, 4, 5}},
        {"beside in x", Box(0, 1, 10), {2}},
        {"everywhere", Box(-inf, inf), {0, 1, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const Collider*> expected;
        for (int n : c.found) expected.push_back(Named(n));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Near(index, c.box), expected);
    }
    for (int n : {1, 3}) index.Remove(Named(n), n == 1 ? Box(-3, 30) : Box(-inf, inf));
    EXPECT_EQ(Near(index, Box(-2, 30)), (std::vector<const Collider*>{Named(0), Named(4)}));
    // A first entry far before the rest makes room in front of them.
    index.Insert(Named(6), Box(-200, -199));
    EXPECT_EQ(Near(index, Box(-199.5f, -199)), (std::vector<const Collider*>{Named(4), Named(6)}));
    EXPECT_EQ(Near(index, Box(0, 1)), (std::vector<const Collider*>{Named(0), Named(4)}));
}

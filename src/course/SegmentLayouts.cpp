// The layouts of Segment, one per body shape, each a plan of rows over the shared row machinery.
#include "course/Segment.h"

#include <algorithm>
#include <vector>

#include "objects/SwingTrigger.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "run/GameContext.h"
#include "runners/Enemy.h"

namespace {
// Rows run in steps of 2 up to and including this one, and LayLongHand also tests for it to mark
// its last swing.
constexpr int LastRow = 10;

// Lanes sit on half units, which a float holds exactly, so == needs no tolerance.
bool IsEdgeLane(float lane) {
    return lane == -5.5f || lane == 5.5f;
}

// One of the ten inner lanes.
float InnerLane() {
    // The upper bound is exclusive: -4 to 5, less a half, gives -4.5 to 4.5.
    return static_cast<float>(Random::Range(-4, 6)) - 0.5f;
}

// One of the twelve lanes.
float AnyLane() {
    return static_cast<float>(Random::Range(-5, 7)) - 0.5f;
}

// The target on the side the propeller leaves open: the inner lanes at least 5 lanes away, else
// one of the two far inner lanes.
Vector2 PastPropeller(float px, float z) {
    std::vector<Vector2> targets;
    for (float lane = -4.5f; lane <= 4.5f; lane += 1) {
        // With px = 2.5 the lanes -4.5, -3.5 and -2.5 qualify on the left, and none on the right,
        // where 7.5 is past the last lane.
        if (lane <= px - 5 || lane >= px + 5) targets.push_back(Vector2(lane, z));
    }
    if (targets.empty()) return Vector2(4.5f - 9.0f * static_cast<float>(Random::Range(0, 2)), z);
    return targets[Random::Range(0, static_cast<int>(targets.size()))];
}
}  // namespace

void Segment::LayNormalType(Work& work, Layout layout) {
    // Rows 2 to 10 make five rows behind a gate, 4 to 10 make four without one, and Fat keeps
    // three.
    int start = transformTrigger ? 2 : 4;
    if (layout == Layout::Fat) {
        // The slope takes the first 25 units, gate or no gate.
        start = 6;
        Placed slope = PlaceMoved("Objects/Slope", transform().position() + Vector3(0, 0, 15));
        slope.Tint(OwnMesh(slope.object), ObstacleColor());
    }
    for (int r = start; r <= LastRow; r += 2) {
        Row row = StartRow(work, r);
        // A hazard row handles its own diamonds or end-stretch pieces, while a wall row needs
        // EndOfRow after it.
        if (const int kind = HazardKind(work, layout)) {
            NormalTypeHazardRow(work, row, layout, kind);
        } else {
            WallRow(row, layout);
            EndOfRow(work, row, Link::Spaced);
        }
    }
}

// Fills lanes x to x + w - 1 with blocks and adds the spots a runner can pass to row.diamonds. It
// places no diamond itself; those are only candidates for the row's closing step.
void Segment::Run(Row& row, Layout layout, float x, int w) {
    const float z = row.z;
    const float last = x + static_cast<float>(w - 1);
    auto opening = [&](float lane, float low, float high) {
        row.diamonds.push_back(Vector3(lane, low, z));
        row.diamonds.push_back(Vector3(lane, high, z));
    };
    switch (layout) {
        case Layout::Normal:
        case Layout::Fat:
        case Layout::Short:
        case Layout::Tall: {
            // h and b: top and bottom level of the stack just built.
            int h = layout == Layout::Tall ? 0 : Random::Range(1, 3);
            int b = 0;
            int p = 0;
            // Tall leaves h at 0 and draws its first top here, so every layout in this case spends
            // exactly one draw on the first stack.
            BuildWall(Vector3(x, 0, z), 0, layout == Layout::Tall ? Random::Range(1, 3) : h);
            if (x == -5.5f) Pillar(x, z);
            // Only the lanes between the two end stacks; a run of w = 2 has none and leaves b at
            // 0.
            for (int k = 1; k <= w - 2; ++k) {
                const float lane = x + static_cast<float>(k);
                if (layout == Layout::Short) {
                    // A raised wall, never floating above the stack before it.
                    b = Random::Range(1, h + 1);
                    // The top reaches at least p, the bottom of the stack before, so neighbours
                    // share a level. After a lone block on level 2, b = 1 forces h = 2 and the
                    // wall spans 1 to 2.
                    h = Random::Range(std::max(b, p), 3);
                    BuildWall(Vector3(lane, 0, z), b, h);
                    p = b;
                    row.diamonds.push_back(Vector3(lane, 0, z));
                } else if (layout == Layout::Tall) {
                    // An empty lane or a single block to step over.
                    const int t = Random::Range(-1, 1);
                    // t = -1 is an empty range, so nothing is built and the lane offers no
                    // diamonds.
                    BuildWall(Vector3(lane, 0, z), 0, t);
                    if (t == 0) opening(lane, 1, 2);
                } else if (h == 1) {
                    // Once h is 2 this branch is not taken again, because the one below sets h
                    // back to 2. After tops 1, 1, 2 all the remaining inner lanes become passages.
                    b = 0;
                    h = Random::Range(1, 3);
                    BuildWall(Vector3(lane, 0, z), 0, h);
                } else {
                    // Once the run is three levels high, a block at level 2 over a passage.
                    b = 2;
                    h = 2;
                    BuildWall(Vector3(lane, 0, z), 2, 2);
                    opening(lane, 0, 1);
                }
            }
            // The closing stack rises at least to the bottom of its neighbour: after a block
            // hanging at level 2 the top must be 2, otherwise that block would end in the air.
            const int top = layout == Layout::Tall    ? Random::Range(1, 3)
                            : layout == Layout::Short ? Random::Range(b, 3)
                                                      : Random::Range(std::max(b, 1), 3);
            BuildWall(Vector3(last, 0, z), 0, top);
            // The same as last == 5.5, for example x = 1.5 with w = 5.
            if (x + static_cast<float>(w) == 6.5f) Pillar(last, z);
            break;
        }
        case Layout::Thin:
            // Posts on even steps, one-lane slits between them.
            for (int k = 0; k < w; ++k) {
                const float lane = x + static_cast<float>(k);
                if (k % 2 == 0) {
                    BuildWall(Vector3(lane, 0, z), 0, 2);
                    if (IsEdgeLane(lane)) Pillar(lane, z);
                } else {
                    opening(lane, 0, 1);
                }
            }
            break;
        case Layout::Winged:
            // Low walls to fly over, with the diamonds on top.
            for (int k = 0; k < w; ++k) {
                const float lane = x + static_cast<float>(k);
                BuildWall(Vector3(lane, 0, z), 0, 1);
                // An edge lane gets a pillar instead of a diamond, which keeps the candidates on
                // the inner lanes.
                if (IsEdgeLane(lane)) {
                    Pillar(lane, z);
                } else {
                    row.diamonds.push_back(Vector3(lane, 2, z));
                }
            }
            break;
        case Layout::LongHand:
            // LayLongHand builds its posts directly, so control gets here only if a caller passes
            // that layout by mistake.
            Log::Fatal("the LongHand layout has no wall rows");
    }
}

void Segment::NormalTypeHazardRow(Work& work, Row& row, Layout layout, int kind) {
    // For Tall, kind 3 goes on to the last branch below and becomes a row of spikes.
    if (kind == 3 && layout != Layout::Tall) {
        PropellerRow(work, row, layout);
        return;
    }
    // Tall steps over a hazard on level 0, Short passes under levels 1 and 2, the others under
    // level 2. Short's two levels make BuildCannon and BuildGate work at tempo 0.75.
    const int low = layout == Layout::Tall ? 0 : layout == Layout::Short ? 1 : 2;
    const int high = layout == Layout::Tall ? 0 : 2;
    const Vector3 at(0, 0, row.z);
    if (kind == 1) {
        BuildCannon(at, low, high);
    } else if (kind == 2) {
        BuildGate(at, low, high);
    } else {
        BuildSpike(at, 1);
    }
    if (!isEnd) {
        // The diamonds go where each shape passes the hazard.
        const int first = layout == Layout::Tall ? 1 : 0;
        const int levels = layout == Layout::Short ? 1 : 2;
        // Ten lanes on two levels give 20 candidates, or 10 for Short, which has only level 0
        // free.
        for (float lane = -4.5f; lane <= 4.5f; lane += 1) {
            for (int y = first; y < first + levels; ++y) {
                row.diamonds.push_back(Vector3(lane, static_cast<float>(y), row.z));
            }
        }
        DiamondStep(work, row, Link::Spaced);
        return;
    }
    // A gate row's target came from BuildGate itself.
    if (kind != 2) Live<Enemy>(*this).targetPositions.push_back(Vector2(InnerLane(), row.z));
    // Drawn apart from the enemy's target, so the two lanes may differ. The target's draw must
    // stay first, or the same seed would lay another course.
    const float lane = InnerLane();
    const int y = layout == Layout::Tall    ? Random::Range(1, 3)
                  : layout == Layout::Short ? 0
                                            : Random::Range(0, 2);
    PlaceAt("Objects/SpeedUp", Vector3(lane, static_cast<float>(y), row.z));
}

void Segment::PropellerRow(Work& work, Row& row, Layout layout) {
    const bool isShort = layout == Layout::Short;
    const float px = AnyLane();
    const Vector3 at(px, 0, row.z);
    BuildPropeller(at, isShort ? 1 : 2, 2);
    // The wall fills the lane below the blades: level 0 under Short's pair, levels 0 and 1 under
    // the single propeller. That is why px is left out of the diamond candidates.
    BuildWall(at, 0, isShort ? 0 : 1);
    if (IsEdgeLane(px)) Pillar(px, row.z);
    for (float lane = -4.5f; lane <= 4.5f; lane += 1) {
        if (isShort) {
            if (lane <= px - 5 || lane >= px + 5) row.targets.push_back(Vector2(lane, row.z));
            if (lane != px) row.diamonds.push_back(Vector3(lane, 0, row.z));
        } else if (lane != px) {
            // At least nine lanes are gathered, ten when the propeller stands on an edge, so the
            // draw from the targets below has something to pick.
            row.targets.push_back(Vector2(lane, row.z));
            row.diamonds.push_back(Vector3(lane, 0, row.z));
            row.diamonds.push_back(Vector3(lane, 1, row.z));
        }
    }
    if (!isEnd) {
        DiamondStep(work, row, Link::Spaced);
        return;
    }
    Live<Enemy>(*this).targetPositions.push_back(
        isShort ? PastPropeller(px, row.z)
                : row.targets[Random::Range(0, static_cast<int>(row.targets.size()))]);
    PlaceAt("Objects/SpeedUp",
            row.diamonds[Random::Range(0, static_cast<int>(row.diamonds.size()))]);
}

void Segment::LayThin(Work& work) {
    // Post rows only below level 6; from there a slot row with chance 2 in 5.
    int t = 0;
    for (int r = transformTrigger ? 2 : 4; r <= LastRow; r += 2) {
        Row row = StartRow(work, r);
        // Below level 6 nothing is drawn and t stays 0. Drawing regardless of level would shift
        // every later draw of those courses.
        if (work.level >= 6) t = Random::Range(0, 5);
        if (t < 3) {
            WallRow(row, Layout::Thin);
            EndOfRow(work, row, Link::Midpoint);
            continue;
        }
        const float sx = InnerLane();
        // Nine full stacks close the inner lanes around the slot at sx; the edge lanes stay bare.
        for (float lane = -4.5f; lane <= 4.5f; lane += 1) {
            if (lane != sx) BuildWall(Vector3(lane, 0, row.z), 0, 2);
        }
        if (!isEnd) {
            LaneDiamond(work, Vector3(sx, static_cast<float>(Random::Range(0, 2)), row.z));
        } else {
            Live<Enemy>(*this).targetPositions.push_back(Vector2(sx, row.z));
            PlaceAt("Objects/SpeedUp", Vector3(sx, static_cast<float>(Random::Range(0, 2)), row.z));
        }
    }
}

// Two values carry over between rows: the side, which flips each time, and the last post's lane,
// which limits how far away the next one may stand.
void Segment::LayLongHand(Work& work) {
    bool left = Random::Range(0, 2) == 0;
    // Counting from the middle, the first post is at most 5.5 lanes away, so the limit never moves
    // it.
    float lastPost = 0;
    for (int r = transformTrigger ? 2 : 4; r <= LastRow; r += 2) {
        const float z = StartRow(work, r).z;
        const int d = Random::Range(0, 4);
        // Posts at alternating edges, never more than 8 lanes from the one before.
        float q = left ? -5.5f + static_cast<float>(d) : 5.5f - static_cast<float>(d);
        // After a post at 5.5, a draw of -5.5 would be 11 lanes off and moves in to -2.5.
        if (left && lastPost - q > 8) q = lastPost - 8;
        if (!left && q - lastPost > 8) q = lastPost + 8;
        // Points from the post across the road and gives the beam, the swing and the landing spot
        // their direction.
        const float toward = left ? 1.0f : -1.0f;
        BuildWall(Vector3(q, 0, z), 0, 2);
        if (q == (left ? -5.5f : 5.5f)) Pillar(q, z);
        const int n = Random::Range(1, 3);
        for (int k = 1; k <= n; ++k) {
            BuildWall(Vector3(q + toward * static_cast<float>(k), 0, z), 2, 2);
        }
        // The swing hangs half a lane past the beam. With q = -5.5 and n = 2 the beam covers -4.5
        // and -3.5, the swing is at -3 and beyond is -1.5.
        Placed swing =
            PlaceAt("Triggers/Swing", Vector3(q + toward * (static_cast<float>(n) + 0.5f), 0, z));
        SwingTrigger& bar = Part<SwingTrigger>(swing.object, "SwingTrigger");
        // Marks the last row of this segment and has nothing to do with Segment::isEnd, which is
        // tested below.
        bar.isEnd = r == LastRow;
        swing.Note("isEnd", bar.isEnd);
        bar.isLeft = left;
        swing.Note("isLeft", bar.isLeft);
        const float beyond = q + toward * static_cast<float>(n + 2);
        if (!isEnd) {
            LaneDiamond(work, Vector3(beyond, static_cast<float>(Random::Range(0, 2)), z));
        } else {
            // Halfway between the post and the opposite edge: q = -5.5 gives 0, q = -2.5 gives
            // 1.5.
            Live<Enemy>(*this).targetPositions.push_back(Vector2((q + toward * 5.5f) / 2, z));
            PlaceAt("Objects/SpeedUp", Vector3(beyond, static_cast<float>(Random::Range(0, 2)), z));
        }
        // Keeps the lane after the limit was applied, since the next row measures from where the
        // post really stands.
        lastPost = q;
        left = !left;
    }
}

void Segment::LayWinged(Work& work) {
    for (int r = transformTrigger ? 2 : 4; r <= LastRow; r += 2) {
        Row row = StartRow(work, r);
        if (const int kind = HazardKind(work, Layout::Winged)) {
            WingedHazardRow(work, row, kind);
        } else {
            WallRow(row, Layout::Winged);
            EndOfRow(work, row, Link::Spaced);
        }
    }
}

void Segment::WingedHazardRow(Work& work, Row& row, int kind) {
    const Vector3 at(0, 0, row.z);
    float px = 0;
    // The numbers differ from NormalTypeHazardRow: here 3 means spikes and the propeller takes the
    // default.
    switch (kind) {
        case 1:
            BuildCannon(at, 0, 1);
            break;
        case 2:
            BuildGate(at, 0, 1);
            break;
        case 3:
            BuildSpike(at, 2);
            break;
        default:
            // Flown over: nothing under the blades.
            px = AnyLane();
            BuildPropeller(Vector3(px, 0, row.z), 0, 1);
            if (IsEdgeLane(px)) Pillar(px, row.z);
            break;
    }
    if (!isEnd) {
        // Cannons, gates and propellers fill levels 0 and 1, so the only diamonds are on level 2,
        // one candidate per inner lane.
        for (float lane = -4.5f; lane <= 4.5f; lane += 1) {
            row.diamonds.push_back(Vector3(lane, 2, row.z));
        }
        DiamondStep(work, row, Link::Spaced);
        return;
    }
    // A gate's target was already added by BuildGate, and px holds a real lane only after the
    // propeller branch.
    if (kind == 1 || kind == 3) {
        Live<Enemy>(*this).targetPositions.push_back(Vector2(InnerLane(), row.z));
    } else if (kind != 2) {
        Live<Enemy>(*this).targetPositions.push_back(PastPropeller(px, row.z));
    }
    PlaceAt("Objects/SpeedUp", Vector3(InnerLane(), 2, row.z));
}

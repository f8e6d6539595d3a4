#include "CoursePilot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "course/Course.h"
#include "course/Segment.h"
#include "objects/SwingTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {
constexpr int Tall = 2;
constexpr int LongHand = 5;
// The Tall body's capsule while it jumps: it clears single blocks on the road.
constexpr float TallJumpBottom = 1.1f;
// Physics counts volumes this close as touching; the pilot keeps a little more off.
constexpr float Clearance = 0.02f;
// A swing row is entered beside the bar, on the side away from its post, where its diamond is.
constexpr float SwingEntry = 1.5f;
constexpr float GateSide = 2.5f;
// Closer than this to a row the way through it is kept: taking its diamond must not change it.
constexpr float Commit = 3;
constexpr float SteerLimit = 4.5f;
// What a pickup in the way is worth against distance to steer.
constexpr float PickupWorth = 20;
}  // namespace

std::vector<CoursePilot::Row> CoursePilot::Rows() const {
    std::map<float, Row> rows;
    auto row = [&rows](float z) -> Row& {
        Row& r = rows[z];
        r.z = z;
        return r;
    };
    std::vector<Vector3> pickups;
    for (const Transform* child : game_.Get<RunState>().gameObjects->transform().children()) {
        const GameObject& piece = child->gameObject();
        if (!piece.activeSelf()) continue;
        const std::string& path = piece.templatePath();
        const Vector3 p = piece.transform().position();
        if (path == "Obstacles/Wall") {
            row(p.z).cells.push_back({p.x, static_cast<int>(std::lround(p.y))});
        } else if (path == "Triggers/Swing") {
            Row& r = row(p.z);
            r.swing = true;
            r.swingIsLeft = piece.GetComponent<SwingTrigger>()->isLeft;
            r.swingX = p.x;
        } else if (path == "Objects/CommonDiamond" || path == "Objects/SpecialDiamond" ||
                   path == "Objects/SpeedUp") {
            pickups.push_back(p);
        } else if (path.rfind("Obstacles/", 0) == 0) {
            row(p.z);
        }
    }
    // Diamonds that link one row's to the next are picked up on the way or not at all.
    for (const Vector3& p : pickups) {
        if (auto found = rows.find(p.z); found != rows.end()) found->second.pickups.push_back(p);
    }
    std::vector<Row> ordered;
    for (auto& [z, r] : rows) ordered.push_back(std::move(r));
    return ordered;
}

float CoursePilot::WayThrough(const Row& row, float fromX, float radius, float bottom, float top) {
    float best = fromX;
    float bestCost = INFINITY;
    for (int i = -9; i <= 9; ++i) {
        const float x = 0.5f * static_cast<float>(i);
        const bool open = std::none_of(row.cells.begin(), row.cells.end(), [&](const Cell& c) {
            const float level = static_cast<float>(c.level);
            return std::fabs(c.x - x) < 0.5f + radius + Clearance && level < top + Clearance &&
                   level + 1 > bottom - Clearance;
        });
        if (!open) continue;
        float cost = std::fabs(x - fromX);
        for (const Vector3& p : row.pickups) {
            const float middle = p.y + 0.5f;
            if (std::fabs(p.x - x) < 0.5f && middle > bottom && middle < top + 0.5f) {
                cost -= PickupWorth;
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

void CoursePilot::Steer() {
    Player& player = game_.Get<Player>();
    if (!game_.Get<RunState>().controllable) return;
    const Vector3 at = player.transform().position();
    const Bounds body = player.bodyCollider->bounds();
    const float radius = (body.max.x - body.min.x) * 0.5f;
    const float bottom = player.transformId == Tall ? TallJumpBottom : body.min.y - at.y;
    const float top = body.max.y - at.y;

    // The nearest gate ahead, and the half whose shape the segment behind it is laid out for.
    float gateZ = INFINITY;
    float gateX = 0;
    for (const Ref<Segment>& segment : game_.Get<Course>().segments) {
        const TransformTrigger* gate = segment ? segment->GetTransformTrigger() : nullptr;
        if (!gate || !gate->gameObject().activeInHierarchy()) continue;
        const float z = gate->transform().position().z;
        if (z < at.z || z > gateZ || gate->transformIds.size() != 2) continue;
        gateZ = z;
        gateX = gate->transformIds[0] == segment->GetTransformId() ? -GateSide : GateSide;
    }

    for (const Row& row : Rows()) {
        if (row.z + 0.5f + radius < at.z) continue;
        if (gateZ < row.z) {
            player.xTarget = gateX;
        } else if (at.z < row.z - Commit) {
            const float x = row.swing && player.transformId == LongHand
                                ? row.swingX + (row.swingIsLeft ? SwingEntry : -SwingEntry)
                                : WayThrough(row, player.xTarget, radius, bottom, top);
            player.xTarget = std::clamp(x, -SteerLimit, SteerLimit);
        }
        return;
    }
    if (gateZ < INFINITY) player.xTarget = gateX;
}

void CoursePilot::Watch() {
    const bool slowed = game_.Get<Player>().slowTime > 0;
    if (slowed && !slowed_) ++hits_;
    slowed_ = slowed;
}

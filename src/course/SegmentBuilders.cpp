// The obstacle builders of Segment: stacks of blocks and propellers, edge pairs of cannons and
// gates with their pillars, and rows of spikes, each tinted with the segment's obstacle colour.
#include "course/Segment.h"

#include "motion/ForeverRotate.h"
#include "objects/Cannon.h"
#include "objects/Gate.h"
#include "objects/Spike.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "run/GameContext.h"
#include "runners/Enemy.h"

namespace {
// A pair on two levels works at three quarters of the tempo of a single piece.
float Tempo(int32_t newBelow, int32_t newAbove) {
    return 1.0f - 0.25f * static_cast<float>(newAbove - newBelow);
}
}  // namespace

void Segment::BuildWall(Vector3 newPosition, int32_t newBelow, int32_t newAbove) {
    for (int32_t i = newBelow; i <= newAbove; ++i) {
        Placed block = PlaceMoved("Obstacles/Wall", newPosition + Vector3(0, i, 0));
        block.Tint(OwnMesh(block.object), ObstacleColor());
    }
}

void Segment::BuildCannon(Vector3 newPosition, int32_t newBelow, int32_t newAbove) {
    std::vector<Vector3> pillars;
    for (int32_t i = newBelow; i <= newAbove; ++i) {
        const bool right = Random::Range(0, 2) == 1;
        const Vector3 at(newPosition.x + (right ? 5.5f : -5.5f), newPosition.y + i, newPosition.z);
        Placed cannon = PlaceMoved("Obstacles/Cannon", at);
        // Facing across the road from its edge.
        const float yaw = right ? 270.0f : 90.0f;
        cannon.object.transform().SetEulerAngles(Vector3(0, yaw, 0));
        cannon.Note("yaw", yaw);
        Part<Cannon>(cannon.object, "Cannon").speed = Tempo(newBelow, newAbove);
        cannon.Note("speed", Tempo(newBelow, newAbove));
        cannon.Tint(OwnMesh(cannon.object), ObstacleColor());
        pillars.push_back(at);
    }
    // Two cannons on one edge hang from one pillar, under the lower one.
    if (pillars.size() == 2 && pillars[0].x == pillars[1].x) pillars.pop_back();
    for (const Vector3& p : pillars) {
        Placed pillar = PlaceAt("Objects/Column1", p - Vector3(0, 100, 0));
        pillar.Tint(OwnMesh(pillar.object), ObstacleColor());
    }
}

void Segment::BuildGate(Vector3 newPosition, int32_t newBelow, int32_t newAbove) {
    std::vector<Vector3> pillars;
    for (int32_t i = newBelow; i <= newAbove; ++i) {
        const bool right = Random::Range(0, 2) == 1;
        const Vector3 at(newPosition.x + (right ? 5.5f : -5.5f), newPosition.y + i, newPosition.z);
        Placed gate = PlaceMoved("Obstacles/Gate", at);
        const float yaw = right ? 270.0f : 90.0f;
        gate.object.transform().SetEulerAngles(Vector3(0, yaw, 0));
        gate.Note("yaw", yaw);
        Part<Gate>(gate.object, "Gate").speed = Tempo(newBelow, newAbove);
        gate.Note("speed", Tempo(newBelow, newAbove));
        for (Renderer* mesh : gate.object.GetComponentsInChildren<Renderer>()) {
            gate.Tint(*mesh, ObstacleColor());
        }
        pillars.push_back(at);
    }
    // Two gates on one edge share the pillar of the upper one.
    if (pillars.size() == 2 && pillars[0].x == pillars[1].x) pillars.erase(pillars.begin());
    for (const Vector3& p : pillars) {
        Placed pillar = PlaceAt("Objects/Column2", p);
        const float yaw = p.x < 0 ? 90.0f : 270.0f;
        pillar.object.transform().SetEulerAngles(Vector3(0, yaw, 0));
        pillar.Note("yaw", yaw);
    }
    if (isEnd && !pillars.empty()) {
        // The fleeing enemy keeps clear of the gates: the far side, or the middle between two.
        const float x = pillars.size() == 2 ? 0.0f : pillars[0].x < 0 ? 4.5f : -4.5f;
        Live<Enemy>(*this).targetPositions.push_back(Vector2(x, pillars[0].z));
    }
}

void Segment::BuildPropeller(Vector3 newPosition, int32_t newBelow, int32_t newAbove) {
    // One stack turns as one: the same spin and the same start angle on every level.
    const float sign = static_cast<float>(1 - 2 * Random::Range(0, 2));
    const float angle = Random::Range(0.0f, 360.0f);
    for (int32_t i = newBelow; i <= newAbove; ++i) {
        Placed propeller = PlaceMoved("Obstacles/Propeller", newPosition + Vector3(0, i, 0));
        propeller.object.transform().GetChild(0)->SetEulerAngles(Vector3(0, angle, 0));
        propeller.Note("angle", angle);
        Part<ForeverRotate>(propeller.object, "ForeverRotate").angularVelocity *= sign;
        propeller.Note("sign", sign);
        for (Renderer* mesh : propeller.object.GetComponentsInChildren<Renderer>()) {
            propeller.Tint(*mesh, ObstacleColor());
        }
    }
}

void Segment::BuildSpike(Vector3 newPosition, int32_t height) {
    for (int k = 0; k < 10; ++k) {
        const float d = -4.5f + static_cast<float>(k);
        Placed spike = PlaceMoved("Obstacles/Spike", newPosition + Vector3(d, 0, 0));
        Part<Spike>(spike.object, "Spike").speed = static_cast<float>(height);
        spike.Note("speed", static_cast<float>(height));
        spike.Tint(Part<Renderer>(spike.object, "mesh"), ObstacleColor());
    }
}

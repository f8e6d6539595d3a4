// The course's stretches of road: the segment template "Objects/Segment" with its road and its
// transform gate, the start segment of the scene, and the end road "Objects/EndRoad".
//
// A segment stands at (0, 0, s) and spans s to s + 60. Its road is "Roads", whose lane pieces
// the segment build tints into stripes (the odd children). The gate stands 2.5 into the
// segment, before the first row at 7.5.
#include <utility>

#include "Assembly.h"
#include "Content.h"
#include "Layers.h"
#include "course/Segment.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "run/RunTuning.h"
#include "runners/TransformTrigger.h"

namespace {
constexpr float RoadWidth = 12;
// Course triggers reach this far ahead of their face: at the longest frame (1/3 s) the runner
// moves about 6 units, and a thinner volume could be passed between two steps unseen.
constexpr float TriggerReach = 6.5f;

// Turned about so that its local +x points to the course's left: entry 0 of the offers, taken
// on the left, shows on the left half and its figure at local x 2.5 stands there too.
GameObject& TransformGate(GameObject& segment) {
    GameObject& gate = Assembly::Child(segment, "TransformGate", {0, 0, 2.5f});
    gate.layer = Layers::Trigger;
    gate.transform().localRotation = Math::Euler(0, 180, 0);
    // The gate is turned about, so "ahead" is its local -z; the face stays at the arch.
    Assembly::AddBox(gate, {0, 2, 0.2f - TriggerReach / 2}, {RoadWidth, 4, TriggerReach}, true);
    gate.AddComponent<TransformTrigger>();
    // The halves stand just behind the figures, as the runner sees them.
    for (auto [name, x] : {std::pair{"LeftTransformBackground", 3.0f},
                           std::pair{"RightTransformBackground", -3.0f}}) {
        GameObject& half = Assembly::Child(gate, name, {x, 0, -0.3f});
        Assembly::AddMesh(half, "Meshes/TransformHalf", "Materials/TransformGate");
    }
    GameObject& arch = Assembly::Child(gate, "Arch", {0, 0, -0.3f});
    Assembly::AddMesh(arch, "Meshes/Arch", "Materials/GateArch");
    return gate;
}
}  // namespace

void Content::RegisterSegmentTemplate() {
    Resources::RegisterTemplate("Objects/Segment", [](Scene& scene) -> GameObject& {
        GameObject& segment = scene.CreateObject("Segment");
        Assembly::Road(segment, "Roads", 0, RunTuning::segmentLength, "Materials/Road");
        TransformGate(segment);
        segment.AddComponent<Segment>();
        return segment;
    });
    // Where the fleeing enemy's path ends: a last stretch of road under a finish arch.
    Resources::RegisterTemplate("Objects/EndRoad", [](Scene& scene) -> GameObject& {
        GameObject& end = scene.CreateObject("EndRoad");
        Assembly::Road(end, "Road", 0, RunTuning::segmentLength, "Materials/EndRoad");
        GameObject& arch = Assembly::Child(end, "Finish", {0, 0, 30});
        Assembly::AddMesh(arch, "Meshes/Arch", "Materials/Finish");
        return end;
    });
}

GameObject& Content::BuildStartSegment(Scene& scene) {
    // No gate: it is laid out for the runner's shape. Its road reaches 30 units behind the
    // start, where the enemy waits.
    GameObject& segment = scene.CreateObject("StartSegment");
    Assembly::Road(segment, "Roads", -30, RunTuning::segmentLength, "Materials/Road");
    segment.AddComponent<Segment>();
    return segment;
}

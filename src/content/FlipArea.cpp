// "FlipArea": the 10 units of road between the last course segment and the end stretch, placed
// by level assembly at length - 5, with its three triggers across the road in course order: the
// runner is turned towards the middle at 1, stops and turns about at 3.5 to meet the enemy, and
// after the strike (the enemy has fled 6.5 ahead of it) starts the end chase at 8.5.
#include "Assembly.h"
#include "Content.h"
#include "Layers.h"
#include "objects/FlipTrigger.h"
#include "objects/FlippingTrigger.h"
#include "objects/StartFlippingTrigger.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "run/RunTuning.h"

namespace {
template <class T>
// Each trigger reaches from its face up to the next one's (the last a little past the area), so
// a long frame cannot carry the runner over one unseen.
void AddTrigger(GameObject& area, const char* name, float z, float reach) {
    GameObject& trigger = Assembly::Child(area, name, {0, 0, z});
    trigger.layer = Layers::Trigger;
    Assembly::AddBox(trigger, {0, 2, reach / 2 - 0.25f}, {12, 4, reach}, true);
    trigger.AddComponent<T>();
}
}  // namespace

GameObject& Content::BuildFlipArea(Scene& scene) {
    GameObject& area = scene.CreateObject("FlipArea");
    Assembly::Road(area, "Road", 0, RunTuning::flipAreaLength, "Materials/FlipRoad");
    AddTrigger<StartFlippingTrigger>(area, "StartFlippingTrigger", 1, 2.5f);
    AddTrigger<FlippingTrigger>(area, "FlippingTrigger", 3.5f, 5);
    AddTrigger<FlipTrigger>(area, "FlipTrigger", 8.5f, 6.5f);
    return area;
}

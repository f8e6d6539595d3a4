// The shapes' special pieces: the slope "Objects/Slope" with its rising wind "Effects/Wind",
// and the swing bar "Triggers/Swing".
#include "Assembly.h"
#include "Content.h"
#include "Layers.h"
#include "motion/DestroyAfterTime.h"
#include "motion/Move.h"
#include "objects/Slope.h"
#include "objects/SwingTrigger.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

void Content::RegisterSlopesAndSwings() {
    // A kicker across the road from 10 to 4 units before its pivot; runners are launched as they
    // reach its foot, and the wind rises over it (the slope spawns it 5 to 10 units back).
    Resources::RegisterTemplate("Objects/Slope", [](Scene& scene) -> GameObject& {
        GameObject& slope = scene.CreateObject("Slope");
        slope.layer = Layers::Trigger;
        Assembly::AddMesh(slope, "Meshes/Slope", "Materials/Tinted");
        Assembly::AddBox(slope, {0, 1.5f, -9.5f}, {12, 3, 1}, true);
        slope.AddComponent<Slope>();
        return slope;
    });
    Resources::RegisterTemplate("Effects/Wind", [](Scene& scene) -> GameObject& {
        GameObject& wind = scene.CreateObject("Wind");
        Assembly::AddMesh(wind, "Meshes/Wind", "Materials/Wind");
        Move& rise = wind.AddComponent<Move>();
        rise.targets = {Vector3(0)};
        rise.velocity = 15;
        rise.autoBegin = true;
        wind.AddComponent<DestroyAfterTime>().time = 0.7f;
        return wind;
    });
    // Placed at the tip of a beam at level 2: the bar hangs there, and the volume around it
    // catches a runner passing on the open side or under it. It reaches 2.65 to either side and
    // 3.15 along the road, so that with the LongHand body's capsule (radius 0.2) it catches the
    // runner 2.85 to the side and 3.35 ahead, where its look reaches.
    Resources::RegisterTemplate("Triggers/Swing", [](Scene& scene) -> GameObject& {
        GameObject& swing = scene.CreateObject("Swing");
        swing.layer = Layers::Trigger;
        Assembly::AddBox(swing, {0, 1.5f, 0}, {5.3f, 3, 6.3f}, true);
        swing.AddComponent<SwingTrigger>();
        GameObject& bar = Assembly::Child(swing, "Bar");
        Assembly::AddMesh(bar, "Meshes/SwingBar", "Materials/Swing");
        return swing;
    });
}

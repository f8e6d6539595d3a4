// What the runner picks up: "Objects/CommonDiamond", "Objects/SpecialDiamond" and
// "Objects/SpeedUp". Each stands in one cell of the course grid, its trigger volume in the
// cell's middle, small enough that a runner in the next lane passes it by. The volumes reach
// further than the pickups look, making up for the bodies' capsules, which are narrower than the
// bodies look: a body takes a diamond its middle passes within 0.55 plus its capsule's radius of
// (0.65 for the Thin body, 0.75 for the Normal one).
#include "Assembly.h"
#include "Content.h"
#include "Layers.h"
#include "motion/ForeverRotate.h"
#include "objects/Diamond.h"
#include "objects/SpeedUp.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"

namespace {
constexpr int CommonValue = 1;
constexpr int SpecialValue = 5;
constexpr float DiamondReach = 0.55f;
constexpr float SpeedUpWidth = 1.1f;

GameObject& DiamondPiece(Scene& scene, const char* name, int value, const char* mesh,
                         const char* material) {
    GameObject& diamond = scene.CreateObject(name);
    diamond.layer = Layers::Trigger;
    SphereCollider& volume = diamond.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.center = Vector3(0, 0.5f, 0);
    volume.radius = DiamondReach;
    diamond.AddComponent<Diamond>().value = value;
    GameObject& gem = Assembly::Child(diamond, "Gem", {0, 0.5f, 0});
    Assembly::AddMesh(gem, mesh, material);
    gem.AddComponent<ForeverRotate>().angularVelocity = Vector3(0, 120, 0);
    return diamond;
}
}  // namespace

void Content::RegisterPickups() {
    Resources::RegisterTemplate("Objects/CommonDiamond", [](Scene& scene) -> GameObject& {
        return DiamondPiece(scene, "CommonDiamond", CommonValue, "Meshes/Gem", "Materials/Diamond");
    });
    Resources::RegisterTemplate("Objects/SpecialDiamond", [](Scene& scene) -> GameObject& {
        return DiamondPiece(scene, "SpecialDiamond", SpecialValue, "Meshes/SpecialGem",
                            "Materials/SpecialDiamond");
    });
    Resources::RegisterTemplate("Objects/SpeedUp", [](Scene& scene) -> GameObject& {
        GameObject& pad = scene.CreateObject("SpeedUp");
        pad.layer = Layers::Trigger;
        Assembly::AddBox(pad, {0, 0.5f, 0}, {SpeedUpWidth, 0.9f, 0.7f}, true);
        pad.AddComponent<SpeedUp>();
        GameObject& arrows = Assembly::Child(pad, "Arrows");
        Assembly::AddMesh(arrows, "Meshes/SpeedUp", "Materials/SpeedUp");
        return pad;
    });
}

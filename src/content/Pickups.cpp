// What the runner picks up: "Objects/CommonDiamond", "Objects/SpecialDiamond" and
// "Objects/SpeedUp". Each stands in one cell of the course grid, its trigger volume in the
// cell's middle, small enough that a runner in the next lane passes it by.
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

GameObject& DiamondPiece(Scene& scene, const char* name, int value, const char* mesh,
                         const char* material) {
    GameObject& diamond = scene.CreateObject(name);
    diamond.layer = Layers::Trigger;
    SphereCollider& volume = diamond.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.center = Vector3(0, 0.5f, 0);
    volume.radius = 0.35f;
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
        Assembly::AddBox(pad, {0, 0.5f, 0}, {0.7f, 0.9f, 0.7f}, true);
        pad.AddComponent<SpeedUp>();
        GameObject& arrows = Assembly::Child(pad, "Arrows");
        Assembly::AddMesh(arrows, "Meshes/SpeedUp", "Materials/SpeedUp");
        return pad;
    });
}

// The runner's bodies, "Bodies/" + each shape name, and the afterimage copies of the bodies and
// of the enemy, "Effects/" + name + "Afterimage".
//
// A body's root carries its animator, its rigid body and, but for the Winged body, its capsule
// and the local motion a slope starts; the Winged body flies with its capsule on
// "Armature/Body.M", and its slope motions sit on "Armature" and on the root. Each capsule fits
// the passages its shape's layout leaves (a wall block's contact box spans 0.9 of its lane, level
// i spans heights i to i + 1):
//   Normal, LongHand  one lane wide, under a block at level 2: 0.4 wide, 1.8 high
//   Short             under a raised wall at level 1: 0.9 high
//   Tall              3 high, centre 1.5; the jump lifts its bottom to 1.1, over a road-level block
//   Thin              one-lane slits between posts: 0.2 wide
//   Fat               gaps of two lanes but not one: 1.2 wide
//   Winged            above two-level walls: from 2.2 to 2.96, with diamonds on top of them
// The capsules are narrower than the bodies look, about their torsos less a little: a person's
// aim misses by a millimetre or so of thumb, and what looks like a clean pass must be one. Their
// heights are the look's, since no aim misses up or down. Where pieces close in, the body's
// squeeze narrows the drawn body to its capsule, so a pass that counts as clean looks clean.
#include <array>
#include <string>

#include "Assembly.h"
#include "Content.h"
#include "Layers.h"
#include "Skeleton.h"
#include "data/Data.h"
#include "motion/Afterimage.h"
#include "motion/AfterimageEffect.h"
#include "motion/LocalMove.h"
#include "motion/Squeeze.h"
#include "objects/JumpTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "runners/RunnerTables.h"

namespace {
// Heavy enough that the runner's extra downward force never carries it through the road.
constexpr float BodyMass = 100;

struct Capsule {
    float radius, height;
};
// Normal, Short, Tall, Thin, Fat, LongHand, Winged; each stands on its collider's object's origin.
constexpr std::array<Capsule, 7> Capsules{{
    {0.2f, 1.8f},
    {0.2f, 0.9f},
    {0.2f, 3},
    {0.1f, 2.5f},
    {0.6f, 1.8f},
    {0.2f, 1.8f},
    {0.15f, 0.76f},
}};

// A local motion that every slope starts again from its first waypoint.
LocalMove& AddHop(GameObject& object, std::initializer_list<Vector3> targets, float velocity) {
    LocalMove& hop = object.AddComponent<LocalMove>();
    hop.targets = targets;
    hop.velocity = velocity;
    return hop;
}

GameObject& Body(Scene& scene, int transformId) {
    const std::string name(Data::TransformNames[static_cast<size_t>(transformId)]);
    const Skeleton& skeleton = Skeleton::ForShape(transformId);
    GameObject& root = scene.CreateObject(name);
    root.layer = Layers::Player;
    Animator& animator = root.AddComponent<Animator>();
    animator.controller = &Resources::Load<AnimatorController>("Animators/Player" + name);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.mass = BodyMass;
    // The Winged body holds its height by itself.
    body.useGravity = transformId != TransformId::Winged;
    // The look comes from the character model when the body is put on; this one stands in.
    SkinnedMeshRenderer& skin = skeleton.BuildFigure(
        root, "Models/" + std::string(Data::CharacterNames[0]) + name, "Materials/Character");
    root.AddComponent<AfterimageEffect>();

    const Capsule size = Capsules[static_cast<size_t>(transformId)];
    CapsuleCollider* collider = nullptr;
    if (transformId == TransformId::Winged) {
        GameObject& hips = root.transform().Find("Armature/Body.M")->gameObject();
        CapsuleCollider& capsule = hips.AddComponent<CapsuleCollider>();
        collider = &capsule;
        capsule.radius = size.radius;
        capsule.height = size.height;
        capsule.center = Vector3(0, size.height * 0.5f, 0);
        // Two rises and returns, the body's a sixth of a second after the armature's.
        AddHop(root.transform().Find("Armature")->gameObject(), {{0, 0.8f, 0}, {0, 0, 0}}, 4);
        AddHop(root, {{0, 1.2f, 0}, {0, 0, 0}}, 4);
    } else {
        CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
        collider = &capsule;
        capsule.radius = size.radius;
        capsule.height = size.height;
        capsule.center = Vector3(0, size.height * 0.5f, 0);
        // Up off the slope; gravity brings the body back.
        AddHop(root, {{0, 2.5f, 0}}, 12);
    }
    // Sized to the figure once the look is known; it sees obstacle pieces only.
    GameObject& squeezeSensor = Assembly::Child(root, "Squeeze");
    squeezeSensor.layer = Layers::Sensor;
    Assembly::AddBox(squeezeSensor, {0, 0, 0}, {0, 0, 0}, true);
    Squeeze& squeeze = squeezeSensor.AddComponent<Squeeze>();
    squeeze.armature = root.transform().Find("Armature");
    squeeze.skin = &skin;
    squeeze.body = collider;
    // The Winged collider's height is its armature's: it may narrow, never lower.
    squeeze.lowers = transformId != TransformId::Winged;
    if (transformId == TransformId::Winged) {
        squeeze.wings = {root.transform().Find("Armature/Body.M/Wing.L"),
                         root.transform().Find("Armature/Body.M/Wing.R")};
    }
    if (transformId == TransformId::Tall) {
        // Road level, from the body's back to 2 ahead of it: a block in the runner's lane enters
        // it a tenth of a second before the body would touch it, and the half-second jump carries
        // the body past the block but ends before the next row's block comes in. It reaches a
        // little beyond the body's sides and below the road, so that a missile flying in from the
        // side or spikes rising under the runner start the jump before they touch the body.
        GameObject& sensor = Assembly::Child(root, "JumpTrigger");
        sensor.layer = Layers::Sensor;
        Assembly::AddBox(sensor, {0, 0.375f, 0.8f}, {1.2f, 1.15f, 2.4f}, true);
        sensor.AddComponent<JumpTrigger>();
        // While the jump lifts the capsule off the road, the feet still stand on it: without
        // them the runner's extra downward force would sink the body, lifted capsule and all,
        // onto the very block it jumps.
        GameObject& feet = Assembly::Child(root, "Feet");
        feet.layer = Layers::Feet;
        Assembly::AddBox(feet, {0, 0.15f, 0}, {0.3f, 0.3f, 0.3f}, false);
    }
    return root;
}

GameObject& AfterimageCopy(Scene& scene, const std::string& name, const Skeleton& skeleton,
                           const std::string& meshPath) {
    GameObject& root = scene.CreateObject(name + "Afterimage");
    skeleton.BuildFigure(root, meshPath, "Materials/Afterimage");
    root.AddComponent<Afterimage>();
    return root;
}
}  // namespace

void Content::RegisterBodies() {
    for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
        const int transformId = static_cast<int>(t);
        const std::string name(Data::TransformNames[t]);
        Resources::RegisterTemplate("Bodies/" + name, [transformId](Scene& scene) -> GameObject& {
            return Body(scene, transformId);
        });
        Resources::RegisterTemplate(
            "Effects/" + name + "Afterimage", [=](Scene& scene) -> GameObject& {
                return AfterimageCopy(scene, name, Skeleton::ForShape(transformId),
                                      "Models/" + std::string(Data::CharacterNames[0]) + name);
            });
    }
    Resources::RegisterTemplate("Effects/EnemyAfterimage", [](Scene& scene) -> GameObject& {
        return AfterimageCopy(scene, "Enemy", Skeleton::Enemy(), "Models/Enemy");
    });
}

/*
 * Derives each figure's bone table from a handful of body sizes, then uses that table for lookups,
 * bind poses and scene objects. The constructor places every bone as an offset from its parent,
 * with parents ahead of their children, and the other methods rely on that order and on bones
 * having no rest rotation. ForShape and Enemy hand out shared, immutable skeletons, while
 * BuildArmature makes fresh transforms on each call. BuildFigure adds a skinned renderer to such
 * an armature, so its mesh must use the same bone order.
 */
#include "Skeleton.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "Assembly.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
// Normal, Short, Tall, Thin, Fat, LongHand, Winged. Each fits the body collider of its shape.
const std::array<Skeleton::Proportions, 7> ShapeProportions{{
    {{0.6f, 0.62f, 0.4f}, {0.46f, 0.42f, 0.42f}, 0.3f, 0.28f, 0.16f, 0.36f, 0.34f, 0.2f, 0, 0},
    {{0.62f, 0.34f, 0.4f}, {0.44f, 0.3f, 0.4f}, 0.16f, 0.14f, 0.14f, 0.13f, 0.12f, 0.18f, 0, 0},
    {{0.56f, 1.0f, 0.38f}, {0.46f, 0.5f, 0.42f}, 0.5f, 0.48f, 0.16f, 0.7f, 0.68f, 0.2f, 0, 0},
    {{0.36f, 0.86f, 0.26f}, {0.34f, 0.4f, 0.32f}, 0.46f, 0.44f, 0.1f, 0.62f, 0.6f, 0.12f, 0, 0},
    {{1.4f, 0.82f, 1.0f}, {0.56f, 0.44f, 0.5f}, 0.3f, 0.26f, 0.24f, 0.27f, 0.25f, 0.3f, 0, 0},
    {{0.6f, 0.62f, 0.4f}, {0.46f, 0.42f, 0.42f}, 0.55f, 0.5f, 0.14f, 0.36f, 0.34f, 0.2f, 0, 0},
    {{0.56f, 0.44f, 0.38f},
     {0.42f, 0.3f, 0.4f},
     0.26f,
     0.22f,
     0.14f,
     0.1f,
     0.1f,
     0.16f,
     2.0f,
     1.7f},
}};

// Legs as long as the Normal shape's put the hips at the same 0.7, under a wider, taller torso and
// with longer arms.
const Skeleton::Proportions EnemyProportions{
    {0.9f, 0.8f, 0.6f}, {0.7f, 0.55f, 0.65f}, 0.4f, 0.38f, 0.24f, 0.36f, 0.34f, 0.28f, 0, 0};
}  // namespace

// Parent numbers in the table are literal positions, so inserting or moving a bone means
// renumbering them. For the Normal shape the hips come out at 0.36 + 0.34 + 0 = 0.7.
Skeleton::Skeleton(const Proportions& p) : proportions_(p) {
    const float hip = p.upperLeg + p.lowerLeg + p.hipLift;
    // Sets the arm's inner side flush with the torso's: (0.6 + 0.16) / 2 = 0.38 for the Normal
    // shape, whose torso ends at 0.3. The next line likewise levels the arm's top with the
    // torso's.
    const float shoulderX = (p.torso.x + p.armThickness) * 0.5f;
    const float shoulderY = p.torso.y - p.armThickness * 0.5f;
    // Without the 0.7 the leg's outer side would line up with the torso's; the factor draws the
    // legs inwards, from 0.2 to 0.14 for the Normal shape.
    const float legX = (p.torso.x - p.legThickness) * 0.5f * 0.7f;
    bones_ = {
        {"Body.M", -1, {0, hip, 0}},
        {"Head.M", 0, {0, p.torso.y, 0}},
        {"UpperArm.L", 0, {-shoulderX, shoulderY, 0}},
        {"LowerArm.L", 2, {0, -p.upperArm, 0}},
        {"LowerArm.L_end", 3, {0, -p.lowerArm, 0}},
        {"UpperArm.R", 0, {shoulderX, shoulderY, 0}},
        {"LowerArm.R", 5, {0, -p.upperArm, 0}},
        {"LowerArm.R_end", 6, {0, -p.lowerArm, 0}},
        {"UpperLeg.L", 0, {-legX, 0, 0}},
        {"LowerLeg.L", 8, {0, -p.upperLeg, 0}},
        {"UpperLeg.R", 0, {legX, 0, 0}},
        {"LowerLeg.R", 10, {0, -p.upperLeg, 0}},
    };
    // Wings go last, at 12 and 13, so the indices of the shared bones are the same with or without
    // them.
    if (p.wingSpan > 0) {
        const float wingY = p.torso.y * 0.8f, wingZ = -p.torso.z * 0.5f;
        bones_.push_back({"Wing.L", 0, {-p.torso.x * 0.3f, wingY, wingZ}});
        bones_.push_back({"Wing.R", 0, {p.torso.x * 0.3f, wingY, wingZ}});
    }
}

// All seven are built on the first call and live until the program ends, so the references may be
// kept. An id outside 0 to 6, negative ones included, makes at() throw.
const Skeleton& Skeleton::ForShape(int transformId) {
    static const std::array<Skeleton, 7> shapes{
        Skeleton(ShapeProportions[0]), Skeleton(ShapeProportions[1]), Skeleton(ShapeProportions[2]),
        Skeleton(ShapeProportions[3]), Skeleton(ShapeProportions[4]), Skeleton(ShapeProportions[5]),
        Skeleton(ShapeProportions[6])};
    return shapes.at(static_cast<size_t>(transformId));
}

const Skeleton& Skeleton::Enemy() {
    static const Skeleton enemy(EnemyProportions);
    return enemy;
}

int Skeleton::Find(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Climbs to the top bone by recursion, so bone 3 gives "Body.M/UpperArm.L/LowerArm.L". The -1 of a
// failed Find makes at() throw.
std::string Skeleton::Path(int bone) const {
    const Bone& b = bones_.at(static_cast<size_t>(bone));
    return b.parent < 0 ? b.name : Path(b.parent) + "/" + b.name;
}

// Adding up offsets is enough only because no bone is turned at rest; a rest rotation would need
// full matrices multiplied down the chain. The Normal shape's "LowerArm.L" lands at (-0.38, 0.7 +
// 0.54 - 0.3, 0), a height of 0.94.
Matrix4x4 Skeleton::RestMatrix(int bone) const {
    Vector3 position(0);
    for (int i = bone; i >= 0; i = bones_[static_cast<size_t>(i)].parent) {
        position += bones_[static_cast<size_t>(i)].position;
    }
    return glm::translate(Matrix4x4(1.0f), position);
}

std::vector<Matrix4x4> Skeleton::BindPoses() const {
    std::vector<Matrix4x4> poses;
    for (size_t i = 0; i < bones_.size(); ++i) {
        poses.push_back(glm::inverse(RestMatrix(static_cast<int>(i))));
    }
    return poses;
}

std::vector<Transform*> Skeleton::BuildArmature(GameObject& root) const {
    Scene& scene = root.scene();
    GameObject& armature = scene.CreateObject("Armature");
    // The layer is copied here and to each bone, so the root's must be set before this call.
    armature.layer = root.layer;
    armature.transform().SetParent(&root.transform(), false);
    std::vector<Transform*> made;
    for (const Bone& b : bones_) {
        GameObject& bone = scene.CreateObject(b.name);
        bone.layer = root.layer;
        // The parent's transform is already in made because the table lists parents first.
        Transform* parent =
            b.parent < 0 ? &armature.transform() : made[static_cast<size_t>(b.parent)];
        bone.transform().SetParent(parent, false);
        bone.transform().localPosition = b.position;
        made.push_back(&bone.transform());
    }
    return made;
}

SkinnedMeshRenderer& Skeleton::BuildFigure(GameObject& root, std::string_view meshPath,
                                           std::string_view materialPath) const {
    std::vector<Transform*> bones = BuildArmature(root);
    GameObject& mesh = Assembly::Child(root, "Mesh");
    SkinnedMeshRenderer& skin = mesh.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = &Resources::Load<Mesh>(meshPath);
    skin.sharedMaterials = {&Resources::Load<Material>(materialPath)};
    skin.bones = std::move(bones);
    // Read from the renderer's list, as the local one has been moved from; the first entry is
    // "Body.M".
    skin.rootBone = skin.bones.front();
    return skin;
}

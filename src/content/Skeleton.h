#pragma once
// The skeletons of the runners' seven shapes and of the enemy: bone names, hierarchy and rest
// pose under "Armature", and the proportions the character meshes are built to. Every bone rests
// unturned, so a clip's rotation keys are the bones' local rotations as they stand.
//
// Bones, in table order (the order of a skinned renderer's bones and of the meshes' bone
// indices): "Body.M" (hips; the torso above it), "Head.M", the arms "UpperArm.L", "LowerArm.L",
// "LowerArm.L_end" (the hand's end) and the same on the right, the legs "UpperLeg.L",
// "LowerLeg.L" and the right ones, and for the Winged shape "Wing.L" and "Wing.R". L is the
// figure's left, −x as it faces +z.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class GameObject;
class SkinnedMeshRenderer;
class Transform;

class Skeleton {
  public:
    struct Bone {
        std::string name;
        int parent;  // index in the table, -1 for a bone right under "Armature"
        Vector3 position;
    };
    // Sizes of a figure, in engine units.
    struct Proportions {
        Vector3 torso;  // width, height, depth
        Vector3 head;
        float upperArm, lowerArm, armThickness;
        float upperLeg, lowerLeg, legThickness;
        float hipLift;   // extra height of the hips above the legs' reach
        float wingSpan;  // 0: no wings
    };

    // The skeleton of a transform id (0 to 6).
    static const Skeleton& ForShape(int transformId);
    static const Skeleton& Enemy();

    const Proportions& proportions() const { return proportions_; }
    const std::vector<Bone>& bones() const { return bones_; }
    // Index of the named bone, or -1.
    int Find(const std::string& name) const;
    // The bone's slash path below "Armature", e.g. "Body.M/UpperArm.L".
    std::string Path(int bone) const;
    // Rest placement of a bone in the space of the figure's root.
    Matrix4x4 RestMatrix(int bone) const;
    // The inverse rest placement of every bone, in table order.
    std::vector<Matrix4x4> BindPoses() const;
    // Makes "Armature" below `root` with every bone at rest; the bones' transforms in table order.
    std::vector<Transform*> BuildArmature(GameObject& root) const;
    // The armature and, beside it, "Mesh": a skinned renderer of the mesh and material at these
    // paths on the armature's bones. Meshes of this skeleton fit any copy of it.
    SkinnedMeshRenderer& BuildFigure(GameObject& root, std::string_view meshPath,
                                     std::string_view materialPath) const;

  private:
    explicit Skeleton(const Proportions& proportions);

    Proportions proportions_;
    std::vector<Bone> bones_;
};

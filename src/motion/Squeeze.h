#pragma once
// Narrows a runner's drawn body where course pieces beside it leave less room than the body
// looks wide, and lowers it under pieces above it, so that a pass that counts as clean never
// draws the body inside a piece and a graze draws it touching where its collider touched. It
// sits on a trigger box of the body that sees the pieces. It scales "Armature" about its origin
// (and folds a winged body's wings back) after the animation, and puts it back before the
// frame's first Update: the game's rules never see a squeezed pose, only the drawing does.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Bounds.h"

class Collider;
class Mesh;
class SkinnedMeshRenderer;
class Transform;

class Squeeze final : public Component {
  public:
    // Before every other Update, so none of them reads a squeezed bone.
    static constexpr int updateOrder = -2;
    // How far ahead a piece starts to narrow the body: it slims as it nears instead of at once.
    static constexpr float lookAhead = 1;

    Transform* armature = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    // The body's own collider, whose reach the drawn body is narrowed to.
    Collider* body = nullptr;
    // Off for a body whose collider hangs under its armature: its height must stay.
    bool lowers = true;
    // A winged body's wings, left and right: they fold back before the body narrows.
    std::array<Transform*, 2> wings{};
    static constexpr float foldAngle = 80;

    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    struct Part {
        Transform* bone;
        std::vector<Vector3> corners;  // the mesh's distinct points on the bone, in its space
    };
    // The parts of the current mesh, and the sensor sized to the figure they make.
    void Measure();
    // The figure at rest scale, in the armature's space; its wings too, or not.
    Bounds Figure(bool withWings) const;

    std::vector<Ref<Collider>> pieces_;
    const Mesh* measured_ = nullptr;
    std::vector<Part> parts_;
    // The figure's half width and height at rest, with a margin for the animation.
    float reach_ = 0, height_ = 0;
    // The wings' own turns while they are folded for the drawing.
    std::array<Quaternion, 2> spread_{};
    bool folding_ = false;
};

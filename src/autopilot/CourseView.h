#pragma once
// What the autopilot sees of the course around the runner, as a person sees it on the screen:
// the solid pieces in the way and how they move, the pickups, and the gates with the shapes
// their figures show. Everything is read from the level's container as it stands in this frame;
// how a piece moves is learnt from watching it frame by frame.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Bounds.h"

class Collider;
class Diamond;
class GameObject;
class Transform;
class TransformTrigger;

class CourseView {
  public:
    struct Piece {
        Bounds bounds;
        // Units per second, as it moved since the last look; zero for a piece standing still.
        Vector3 velocity{0, 0, 0};
        // A piece that has turned back or about since it came into view (a sliding door,
        // spikes going up and down, spinning blades) may be anywhere in `range`, everything it
        // has filled so far; any other keeps going the way it goes.
        bool turnsBack = false;
        Bounds range;
    };
    struct Pickup {
        Bounds volume;
        // What the pickup is worth to the autopilot: a diamond's value, or a speed-up's weight.
        float worth = 0;
    };
    struct Gate {
        // Tells one gate from another, also across levels.
        Object::Handle id;
        Bounds volume;
        // The shapes its halves offer: [0] taken at x below 0, [1] at 0 or more.
        std::array<int32_t, 2> offers{};
    };

    // Only pieces that can still be met: those wholly behind `fromZ` or beyond `toZ` are left
    // out. `deltaTime` is the game time since the last look.
    void Look(const GameObject& container, float fromZ, float toZ, float deltaTime);

    std::vector<Piece> pieces;
    std::vector<Pickup> pickups;
    // Gates that are up, in course order; a gate whose segment is not built yet shows no
    // figures and is left out.
    std::vector<Gate> gates;

    // What a speed-up is worth against a diamond of value 1.
    static constexpr float speedUpWorth = 3;

  private:
    struct Track {
        Bounds last;
        Vector3 velocity{0, 0, 0};
        bool turnsBack = false;
        Bounds range;
        bool seen = false;
    };
    const Track& Watch(Object::Handle id, const Bounds& now, float deltaTime);

    // What the container holds, found again only when its tree changes: its children, each a
    // segment with the gates below it or a piece with the colliders below it (active or not; a
    // look takes those active now), in the order the tree holds them.
    struct Child {
        const Transform* transform;
        uint64_t version;  // its tree's, when surveyed
        bool segment;
        size_t first, last;  // into gatesBelow_ or collidersBelow_
    };
    struct PieceCollider {
        const Collider* collider;
        const Diamond* diamond;
        bool speedUp;
        // A cannon on the collider's object or above it, up to the container.
        bool cannon;
    };
    // A child whose own tree is as it was keeps what the last survey found below it.
    void Survey(const GameObject& container);
    void SurveyChild(const GameObject& container, const Transform& child);
    Object::Handle surveyed_;
    uint64_t surveyedVersion_ = 0;
    std::vector<Child> children_;
    std::vector<const TransformTrigger*> gatesBelow_;
    std::vector<PieceCollider> collidersBelow_;

    // The pieces in view, by collider.
    std::unordered_map<uint64_t, Track> tracks_;
};

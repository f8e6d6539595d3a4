#pragma once
// Makes its object and everything below it one moving body. A dynamic body is moved by the
// physics step: gravity, forces, velocity and spin, then pushed out of scenery. A kinematic one
// is moved only by code; it still makes its colliders report. A body takes part in a step while
// its object is active.
#include <cstddef>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class PhysicsWorld;

class Rigidbody : public Component {
  public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    // World units per second.
    Vector3 velocity{0, 0, 0};
    // Radians per second about the world axes; +y turns +z towards +x, as Euler angles do.
    Vector3 angularVelocity{0, 0, 0};

    // Continuous: the next step accelerates the body by force / mass over its whole length.
    // A body without a positive mass is not moved by forces.
    void AddForce(const Vector3& force) { force_ += force; }

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    Vector3 force_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;
    int stepIndex_ = -1;  // among the bodies of the step; -1 while inactive
};

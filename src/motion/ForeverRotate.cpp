#include "ForeverRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ForeverRotate::Update() {
    Transform& t = transform();
    // Renormalised because a spin runs for the object's whole life and errors would add up.
    t.localRotation =
        glm::normalize(t.localRotation * Math::Euler(angularVelocity * Time::deltaTime));
}

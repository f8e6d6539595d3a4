/*
 * Tests before subtracting, so the object survives the frame in which `time` runs out.
 */
#include "DestroyAfterTime.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

void DestroyAfterTime::Update() {
    if (time <= 0) Destroy(gameObject());
    time -= Time::deltaTime;
}

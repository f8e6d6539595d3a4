/*
 * Counts down in game time and activates the object once, on crossing zero.
 */
#include "ActivateObjectAfterTime.h"

#include "platform/core/Time.h"

void ActivateObjectAfterTime::Update() {
    if (time <= 0) return;
    time -= Time::deltaTime;
    if (time <= 0 && obj) obj->SetActive(true);
}

#include "WaypointMotion.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void WaypointMotion::Begin() {
    started = true;
    currentDelaytime = delayTime;
    id = 0;
    time = LegTime();
}

void WaypointMotion::Stop() {
    started = false;
    currentDelaytime = 0;
    id = 0;
    time = 0;
}

void WaypointMotion::Start() {
    if (autoBegin) Begin();
}

void WaypointMotion::Update() {
    const float frameTime = Time::deltaTime;
    float d = currentDelaytime;
    if (d <= 0) {
        if (time > 0) {
            // The frame's share of the time left, so the leg is covered at a constant rate and
            // a long frame lands exactly on the waypoint instead of past it.
            StepTowards(Waypoint(), std::clamp(frameTime / time, 0.0f, 1.0f));
            time -= frameTime;
            if (time <= 0) {
                Arrive(Waypoint());
                ++id;
                const auto count = static_cast<int32_t>(targets.size());
                if (loop) {
                    id %= count;
                    time = LegTime();
                } else if (id < count) {
                    time = LegTime();
                }
                if (id == 0) {
                    currentDelaytime = delayTime;
                    d = delayTime;
                }
            }
        } else if (started && loop) {
            Begin();
            d = currentDelaytime;
        }
    }
    if (d > 0) currentDelaytime = d - frameTime;
}

const Vector3& WaypointMotion::Waypoint() const {
    if (id < 0 || id >= static_cast<int32_t>(targets.size())) {
        Log::Fatal("the motion on " + gameObject().name + " has no waypoint " + std::to_string(id));
    }
    return targets[id];
}

float WaypointMotion::LegTime() const {
    const Vector3& waypoint = Waypoint();
    // Without a positive rate there is no leg: the property stays where it is.
    if (velocity <= 0) return 0;
    return LegLength(waypoint) / velocity;
}

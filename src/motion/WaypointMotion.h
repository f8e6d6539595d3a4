#pragma once
// Drives one property of its object through `targets` at a constant rate. The timing rules
// (pause, legs, laps, restart) live here; each member says only how its property is measured,
// stepped and set.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class WaypointMotion : public Component {
  public:
    std::vector<Vector3> targets;
    float velocity = 0;
    float delayTime = 0;
    bool autoBegin = false;
    bool loop = false;

    // Restarts the run: the pause, then the leg to targets[0] from wherever the property is.
    void Begin();
    // Ends the run where the property stands, pause and leg alike; idle until the next Begin.
    void Stop();

    void Start() override;
    void Update() override;

  protected:
    // How far the property is from `waypoint`, in the units of `velocity`.
    virtual float LegLength(const Vector3& waypoint) const = 0;
    // Covers the share `fraction` (0 to 1) of what is left to `waypoint`.
    virtual void StepTowards(const Vector3& waypoint, float fraction) = 0;
    virtual void Arrive(const Vector3& waypoint) = 0;

  private:
    const Vector3& Waypoint() const;
    float LegTime() const;

    float time = 0;
    float currentDelaytime = 0;
    int32_t id = 0;
    bool started = false;
};

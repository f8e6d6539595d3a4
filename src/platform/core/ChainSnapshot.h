#pragma once
// A transform and its ancestors as they stood when last taken: which objects they were and their
// local placements, bit for bit. What was worked out from them (a world shape, a parent's
// matrices) can be kept while they stay the same, and is then what a fresh computation gives.
#include <vector>

#include "Math.h"

class Transform;

class ChainSnapshot {
  public:
    enum class Change {
        None,       // the same objects with the same local values
        Placement,  // the same objects, some placed anew
        Ancestors,  // other objects (reparented), or never taken
    };
    Change Compare(const Transform* first) const;
    void Take(const Transform* first);

  private:
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> links_;
    bool taken_ = false;
};

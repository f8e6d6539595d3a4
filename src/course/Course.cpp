/*
 * Lays out a level's course, then releases it for building one segment at a time. Lay places the
 * segments and the end road and resets the build index, so it has to run before BuildNext, which
 * builds the segment at that index. Lay leaves multiplierFactor as it is.
 */
#include "course/Course.h"

#include <algorithm>
#include <limits>

#include "course/Segment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "run/GameContext.h"
#include "run/RunTuning.h"

void Course::Awake() {
    GameContext::Of(*this).Register(*this);
}

void Course::OnDestroy() {
    GameContext::Of(*this).Unregister(*this);
}

void Course::Lay(GameObject& container, int32_t segmentCount, int32_t length) {
    using namespace RunTuning;
    segments.clear();
    currentSegmentId = 0;
    auto place = [&](float z, bool isEnd) {
        GameObject& copy = Instantiate("Objects/Segment");
        copy.transform().SetParent(&container.transform());
        copy.transform().SetPosition(Vector3(0, 0, z));
        Segment* segment = copy.GetComponent<Segment>();
        if (!segment) Log::Fatal("\"Objects/Segment\" carries no Segment");
        // Has to be set before the segment is built, because its build reads the flag to add
        // labels and enemy targets.
        if (isEnd) segment->isEnd = true;
        segments.push_back(segment);
    };
    const float end = static_cast<float>(length + flipAreaLength / 2);
    // Counting from 1 puts the first segment one segment length down the course, not at z = 0.
    for (int32_t i = 1; i <= segmentCount; ++i) place(static_cast<float>(segmentLength) * i, false);
    for (int32_t k = 0; k < endSegmentCount; ++k) {
        place(end + static_cast<float>(segmentLength) * k, true);
    }
    GameObject& endRoad = Instantiate("Objects/EndRoad");
    endRoad.transform().SetParent(&container.transform());
    endRoad.transform().SetPosition(Vector3(0, 0, static_cast<float>(length + endStretchLength)));
}

void Course::BuildNext() {
    // The segment build tells the last segment by the index already being past it.
    if (currentSegmentId < static_cast<int32_t>(segments.size())) {
        const int32_t next = currentSegmentId++;
        segments[next]->Build();
    }
}

int32_t Course::FirstLabelFactor(int32_t level) {
    // Computed in 64 bits, so the cap applies before the value narrows. Level 5 gives 100, shown
    // as x10.0.
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{5} * level + 75, std::numeric_limits<int32_t>::max()));
}

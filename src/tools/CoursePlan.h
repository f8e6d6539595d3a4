#pragma once
// The course of one level for one seed as plain values, read off the game once it has built
// every segment: what `lanechase course` prints and the course map draws. It outlives the game
// it was read from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/CourseRecord.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

struct CoursePlan {
    struct Piece {
        std::string templatePath;
        Vector3 position;
        // The colour the build gave the piece's mesh; none when it kept the template's.
        std::optional<Color> color;
        std::vector<CourseField> fields;

        // The text of a string field, empty when the piece has none of that name.
        std::string Text(const std::string& name) const {
            for (const CourseField& field : fields) {
                const std::string* text = std::get_if<std::string>(&field.value);
                if (field.name == name && text) return *text;
            }
            return {};
        }
    };

    struct Build {
        int index = -1;  // in the course's segments; -1 for the start segment
        float z = 0;     // where the segment begins
        int32_t transformId = 0;
        std::vector<int32_t> offers;  // the gate's two, left then right; empty without a gate
        bool isEnd = false;
        Color stripeColor;
        Color obstacleColor;
        std::vector<Piece> pieces;
    };

    int32_t level = 1;
    uint32_t seed = 0;
    std::vector<int32_t> transformIds;
    std::vector<int32_t> colorIds;  // entry t: the colour id shape t is drawn in
    int segmentCount = 0;           // normal segments, the end stretch not counted
    int32_t length = 0;             // the end of the normal course
    float speed = 1;
    int32_t playerTransformId = 0;
    std::vector<Build> builds;     // in build order, the start segment first
    std::vector<Vector2> targets;  // the fleeing enemy's path, (x, z)
};

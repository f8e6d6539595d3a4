#pragma once
// What the segment builds of a scene placed, build by build and piece by piece, with what each
// build set on its pieces. Kept only when someone makes the scene's CourseRecord (the course
// inspector, the tests); Segment reports to it when the scene has one and plays the same without.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class GameObject;
class Segment;

struct CourseField {
    std::string name;
    std::variant<bool, float, std::string, Color> value;
};

struct CoursePiece {
    Ref<GameObject> object;
    // The colour the build gave the piece's mesh; none when it kept the template's.
    std::optional<Color> color;
    // In the order the build set them.
    std::vector<CourseField> fields;
};

struct CourseBuild {
    Ref<Segment> segment;
    int32_t transformId = 0;
    // The gate's two offers; empty for a segment without a gate.
    std::vector<int32_t> offers;
    Color stripeColor;
    Color obstacleColor;
    std::vector<CoursePiece> pieces;
};

class CourseRecord final : public SceneSystem {
  public:
    static constexpr SystemOrder order = SystemOrder::Game;

    explicit CourseRecord(Scene&) {}

    std::vector<CourseBuild> builds;
};

#pragma once
// A small stand-in for what a segment build reaches: the run state, the course, the runner, the
// enemy and the save, in a scene of their own, and a template for every piece the builds copy,
// carrying the components the builders set. The meshes have no geometry; what matters is where
// the pieces go and what is set on them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "course/CourseRecord.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

class Course;
class Enemy;
class Player;
class RunState;
class Segment;

class CourseStage {
  public:
    // Colours the templates keep until a build tints them.
    static constexpr Color RoadColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color LabelColor{0.2f, 0.3f, 0.4f, 1};
    // Where the label template stands; the builds move copies by the row offsets.
    static inline const Vector3 LabelPlace{3, 1.5f, 0};
    // The wall's template turn, which the builds must keep.
    static constexpr float WallYaw = 180;
    static constexpr float BladeSpin = 360;
    static constexpr int RoadPieces = 8;

    // A new scene; `level` is the save's current level. Without `recorded` the scene keeps no
    // CourseRecord, as in play.
    explicit CourseStage(int32_t level = 1, bool recorded = true);
    CourseStage(const CourseStage&) = delete;
    CourseStage& operator=(const CourseStage&) = delete;

    // A segment at world z, with or without a transform gate.
    Segment& AddSegment(float z, bool gate = false, bool isEnd = false);
    // Builds the segment and hands back what the build placed (recorded stages only).
    const CourseBuild& Build(Segment& segment);

    Scene scene;
    CourseRecord* record;
    RunState& run;
    Course& course;
    Player& player;
    Enemy& enemy;
};

// The world position of a placed piece.
Vector3 PositionOf(const CoursePiece& piece);
// The pieces copied from one template, in the order placed.
std::vector<const CoursePiece*> PiecesOf(const CourseBuild& build, std::string_view path);
// The z of the rows a segment at `s` lays from `startRow` on.
std::vector<float> RowsFrom(float s, int startRow);

#pragma once
// One 60-unit stretch of course at world (0, 0, s). Build lays it out once per level for one
// transform id: road stripes, rows of walls and hazards with diamonds in their passages, and on
// the end stretch the multiplier labels, speed-ups and the fleeing enemy's path. Everything it
// places goes under the run's level container (RunState) and keeps no tie to the segment.
//
// Every draw comes from the shared generator in a fixed order, so a seed names one course.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

class CourseRecord;
class Renderer;
class TransformTrigger;
struct CoursePiece;

class Segment : public Component {
  private:
    // The first gate on or below the segment at creation; none on the start segment.
    TransformTrigger* transformTrigger = nullptr;
    // The shape the rows are laid out for; set at the start of Build.
    int32_t transformId = 0;

  public:
    // Set by level assembly for the nine segments after the flip area.
    bool isEnd = false;

    void Awake() override;

    void Build();

    // Obstacle builders. Levels are whole units above newPosition; an empty range places nothing.
    void BuildWall(Vector3 newPosition, int32_t newBelow, int32_t newAbove);
    void BuildCannon(Vector3 newPosition, int32_t newBelow, int32_t newAbove);
    void BuildGate(Vector3 newPosition, int32_t newBelow, int32_t newAbove);
    void BuildPropeller(Vector3 newPosition, int32_t newBelow, int32_t newAbove);
    void BuildSpike(Vector3 newPosition, int32_t height);

    // For the course inspector and the tests.
    int32_t GetTransformId() const { return transformId; }
    TransformTrigger* GetTransformTrigger() const { return transformTrigger; }

  private:
    enum class Layout { Normal, Short, Tall, Fat, Thin, LongHand, Winged };
    // How a diamond step joins a row's diamond to the previous one.
    enum class Link { Spaced, Midpoint };

    // State of one call of Build.
    struct Work {
        float s = 0;
        int32_t level = 1;
        std::optional<Vector3> previousDiamond;
    };
    // Candidates gathered by one row.
    struct Row {
        int r = 0;
        float z = 0;
        std::vector<Vector3> diamonds;
        std::vector<Vector2> targets;
    };

    // An object this build placed; what the build sets on it goes through here, so that a
    // CourseRecord, when the scene has one, learns it too.
    class Placed {
      public:
        Placed(GameObject& object, CourseRecord* record, size_t index)
            : object(object), record(record), index(index) {}
        GameObject& object;
        void Tint(Renderer& renderer, Color color) const;
        void Note(std::string_view field, bool value) const;
        void Note(std::string_view field, float value) const;
        void Note(std::string_view field, std::string_view value) const;
        void Note(std::string_view field, Color value) const;

      private:
        CoursePiece* Piece() const;
        CourseRecord* record;
        size_t index;
    };

    // A component the template of a placed piece must carry, on its root or below it.
    template <class T>
    static T& Part(const GameObject& piece, std::string_view what) {
        T* found = piece.GetComponentInChildren<T>();
        if (!found) Log::Fatal("\"" + piece.name + "\" carries no " + std::string(what));
        return *found;
    }
    // The mesh on the object itself.
    static Renderer& OwnMesh(const GameObject& object);

    Placed Place(std::string_view path);
    // Copied straight to `position`: identity rotation.
    Placed PlaceAt(std::string_view path, Vector3 position);
    // Copied, then moved to `position`: the template's rotation stays.
    Placed PlaceMoved(std::string_view path, Vector3 position);
    Color ObstacleColor() const;
    Color StripeColor() const;
    void Pillar(float lane, float z);

    void LayLabels();
    void LayNormalType(Work& work, Layout layout);
    void LayThin(Work& work);
    void LayLongHand(Work& work);
    void LayWinged(Work& work);

    Row StartRow(const Work& work, int r) const;
    // Kind of hazard for the row, or 0 for a wall row.
    int HazardKind(const Work& work, Layout layout) const;
    void WallRow(Row& row, Layout layout);
    void Run(Row& row, Layout layout, float x, int w);
    void NormalTypeHazardRow(Work& work, Row& row, Layout layout, int kind);
    void PropellerRow(Work& work, Row& row, Layout layout);
    void WingedHazardRow(Work& work, Row& row, int kind);
    void EndOfRow(Work& work, Row& row, Link link);
    void DiamondStep(Work& work, Row& row, Link link);
    void EndRowStep(Row& row);
    // A diamond in one of the two levels of a lane: the slot and swing rows.
    void LaneDiamond(Work& work, Vector3 p);
};

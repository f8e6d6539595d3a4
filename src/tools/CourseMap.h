#pragma once
// A level's course seen from above, drawn in software: the road of twelve lanes, walls by
// height, hazards by kind, diamonds, speed-ups, the gates with their two shapes, the flip area
// and the end stretch with its multipliers, and a legend. The course runs up the picture, cut
// into side-by-side columns of equal length so that a whole level fits a screen. A run's path
// can be drawn over it.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/FontAtlas.h"
#include "tools/CoursePlan.h"
#include "tools/RasterImage.h"

// Where a runner went, sampled in run order.
struct MapPath {
    struct Point {
        float x = 0, z = 0;
        bool hit = false;     // an obstacle or hazard struck the runner here
        bool slowed = false;  // the runner ran slowed down here
    };
    std::vector<Point> points;
    // Where the diamonds the runner picked up stood.
    std::vector<Vector3> diamonds;
};

class CourseMap {
  public:
    struct Palette {
        static constexpr Color32 background{246, 244, 238};
        static constexpr Color32 road{222, 225, 233};
        static constexpr Color32 endStretch{205, 226, 250};
        static constexpr Color32 flipArea{255, 205, 95};
        static constexpr Color32 endRoad{255, 255, 255};
        static constexpr Color32 commonDiamond{0, 190, 235};
        static constexpr Color32 specialDiamond{235, 45, 175};
        static constexpr Color32 speedUp{35, 175, 70};
        static constexpr Color32 cannon{215, 35, 35};
        static constexpr Color32 gate{245, 140, 0};
        static constexpr Color32 propeller{125, 60, 205};
        static constexpr Color32 spike{55, 55, 60};
        static constexpr Color32 swing{25, 100, 225};
        static constexpr Color32 slope{190, 130, 60};
        static constexpr Color32 chaser{150, 150, 150};
        static constexpr Color32 path{20, 25, 110};
        static constexpr Color32 slowedPath{250, 225, 0};
        static constexpr Color32 hit{235, 0, 0};
        static constexpr Color32 text{40, 40, 48};
    };

    // Pixels per unit of the course, and the course's length in one column.
    static constexpr float unit = 8;
    static constexpr float columnSpan = 150;

    // The map reads `plan` as long as it lives.
    explicit CourseMap(const CoursePlan& plan);
    CourseMap(CoursePlan&&) = delete;

    // The picture of the course, with `path` over it when there is one.
    RasterImage Draw(const MapPath* path = nullptr) const;

    // The centre of the pixel that shows course point (x, z), in the column holding z.
    Vector2 PixelOf(float x, float z) const;
    // The course from its first unit to its last, as drawn.
    float firstZ() const { return firstZ_; }
    float lastZ() const { return lastZ_; }
    int columns() const { return columns_; }

  private:
    struct Column;

    Column ColumnAt(int index) const;
    void DrawColumn(RasterImage& image, const Column& column, const MapPath* path) const;
    void DrawRoad(RasterImage& image, const Column& column) const;
    void DrawPieces(RasterImage& image, const Column& column) const;
    // Each piece but the walls and slopes whose template `which` accepts.
    template <class Which>
    void DrawMarks(RasterImage& image, const Column& column, Which which) const;
    void DrawGates(RasterImage& image, const Column& column) const;
    void DrawPath(RasterImage& image, const Column& column, const MapPath& path) const;
    void DrawHeader(RasterImage& image) const;
    void DrawLegend(RasterImage& image) const;

    const CoursePlan& plan_;
    FontAtlas font_;
    float firstZ_, lastZ_;
    int columns_;
};

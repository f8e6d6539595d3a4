/*
 * Paints a CoursePlan as one picture: the course is cut into equal stretches of z, drawn as
 * columns side by side, with a title above and a legend at the right. The constructor settles the
 * range of z and the number of columns, and ColumnAt turns an index into a Column, which converts
 * course coordinates to pixels. Draw paints column by column in layers, road, pieces, gates and
 * then the runner's path, so later layers cover earlier ones. Each column goes through the whole
 * plan, skipping what is out of its reach, while the image's clip cuts off what sticks out.
 */
#include "tools/CourseMap.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "data/Data.h"
#include "run/RunTuning.h"

namespace {

using Box = RasterImage::Box;
using Palette = CourseMap::Palette;

// Pixels per course unit; lengths given in course units are multiplied by it before they reach the
// image.
constexpr float u = CourseMap::unit;
// The road runs from x = -6 to x = 6, which makes twelve lanes one unit wide.
constexpr float halfRoad = 6;
// Pixels: the margins beside each column's road (segment z on the left, multipliers on the
// right), the gap between columns, the title above and the legend's width.
constexpr float leftMargin = 40, rightMargin = 52, columnGap = 12, border = 12;
constexpr float headerHeight = 64, legendWidth = 250;
constexpr float roadWidth = 2 * halfRoad * u;
// From one column's left edge to the next one's: 40 + 52 + 12 pixels around a road of 12 units.
// ColumnAt, the picture's width and the legend's position all build on it, so they move together.
constexpr float columnPitch = leftMargin + roadWidth + rightMargin + columnGap;
// The start segment's road reaches this far behind the start.
constexpr float startRoad = -30;
// The transform gate stands this far into its segment.
constexpr float gateOffset = 2.5f;
constexpr float smallText = 11, labelText = 12, titleText = 17;

// Clamps first, since a channel above 1 would not fit the byte, and rounds instead of cutting off:
// 0.5 gives 127.5 and so 128. The alpha channel is dropped.
Color32 ToColor32(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// t = 0 gives a and t = 1 gives b. The difference is taken as int, so it may be negative: from 200
// to 100 with t = 0.25 gives 175. t has to stay within 0 to 1, or the result can leave the range
// of a byte.
Color32 Mix(Color32 a, Color32 b, float t) {
    const auto lerp = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

// `factor` is the share of brightness that remains: 0.55 turns a channel of 200 into 110.
Color32 Darker(Color32 c, float factor) {
    return Mix(c, Color32(0, 0, 0), 1 - factor);
}

// The wall blocks of one cell, a bit per level 0 to 2.
using WallCells = std::map<std::pair<float, float>, int>;

// The colour the level draws a shape in, as the game tints its gates' halves.
Color32 ShapeColour(const CoursePlan& plan, int32_t shape) {
    // Two lookups in a row: the shape picks an entry of the plan's colorIds, and that id picks the
    // colour in the game's table. With colorIds 4, 0, 3 the shape 2 gets LighterColor[3]. An index
    // out of range at either step gives a neutral grey.
    if (shape < 0 || static_cast<size_t>(shape) >= plan.colorIds.size()) return {150, 150, 160};
    const int32_t id = plan.colorIds[static_cast<size_t>(shape)];
    if (id < 0 || static_cast<size_t>(id) >= Data::LighterColor.size()) return {150, 150, 160};
    return Data::LighterColor[static_cast<size_t>(id)];
}

std::string ShapeName(int32_t transformId) {
    if (transformId < 0 || transformId >= static_cast<int32_t>(Data::TransformNames.size()))
        return "?";
    return std::string(Data::TransformNames[static_cast<size_t>(transformId)]);
}

}  // namespace

// One stretch of the course and its place in the picture. Pixel y grows downwards while the course
// runs upwards, so z1 lies at the top edge and z0 at the bottom.
struct CourseMap::Column {
    float z0, z1;     // the course this column shows
    float left, top;  // its picture's top-left corner, margins included
    float roadLeft;

    float Y(float z) const { return top + (z1 - z) * u; }
    Vector2 At(float x, float z) const { return {roadLeft + (x + halfRoad) * u, Y(z)}; }
    // The area the column may paint: road and both margins, but neither the gap to the next column
    // nor the caption above.
    Box Whole() const { return {left, top, left + leftMargin + roadWidth + rightMargin, Y(z0)}; }
    // `from` is the smaller z and so becomes the lower edge; swapping the two would turn the box
    // upside down.
    Box Road(float from, float to) const {
        return {roadLeft, Y(to), roadLeft + roadWidth, Y(from)};
    }
    // True if anything within `reach` of z touches this stretch, ends included. With z0 = 60 and a
    // reach of 4, a piece at 57 is shown, as 61 is past 60. A mark on a seam is thus drawn in both
    // neighbouring columns, and the clip leaves each its own part.
    bool Shows(float z, float reach) const { return z + reach >= z0 && z - reach <= z1; }
};

// The range ends one segment length past the end stretch, where DrawRoad's last road piece ends.
// The column count is rounded up, so 250 units at a span of 100 would take 3 columns, the last one
// half empty. Members are initialised in the order the class declares them, so firstZ_ and lastZ_
// must be declared ahead of columns_.
CourseMap::CourseMap(const CoursePlan& plan)
    : plan_(plan),
      font_(FontAtlas::defaultFontPath, 32, 512),
      firstZ_(startRoad),
      lastZ_(
          static_cast<float>(plan.length + RunTuning::endStretchLength + RunTuning::segmentLength)),
      columns_(static_cast<int>(std::ceil((lastZ_ - firstZ_) / columnSpan))) {}

CourseMap::Column CourseMap::ColumnAt(int index) const {
    Column column;
    // Stretches follow each other without gap or overlap: one column's z1 is the next one's z0.
    column.z0 = firstZ_ + columnSpan * static_cast<float>(index);
    column.z1 = column.z0 + columnSpan;
    column.left = border + columnPitch * static_cast<float>(index);
    column.top = headerHeight;
    column.roadLeft = column.left + leftMargin;
    return column;
}

Vector2 CourseMap::PixelOf(float x, float z) const {
    // A z on a seam belongs to the later column. A z outside the course is given to the first or
    // last column, but the point itself is not clamped, so it comes out below or above that
    // column's road.
    const int index =
        std::clamp(static_cast<int>(std::floor((z - firstZ_) / columnSpan)), 0, columns_ - 1);
    return ColumnAt(index).At(x, z);
}

// `path` may be null, which leaves out the run and draws the bare course.
RasterImage CourseMap::Draw(const MapPath* path) const {
    const int width = static_cast<int>(border + columnPitch * columns_ + legendWidth);
    const int height = static_cast<int>(headerHeight + columnSpan * u + border);
    RasterImage image(width, height, Palette::background);
    DrawHeader(image);
    for (int i = 0; i < columns_; ++i) DrawColumn(image, ColumnAt(i), path);
    image.ClipToPicture();
    DrawLegend(image);
    return image;
}

void CourseMap::DrawColumn(RasterImage& image, const Column& column, const MapPath* path) const {
    // Pieces reach past the column's ends and would otherwise paint over the header and the
    // neighbouring columns.
    image.Clip(column.Whole());
    DrawRoad(image, column);
    DrawPieces(image, column);
    DrawGates(image, column);
    if (path) DrawPath(image, column, *path);
    // The caption stands above column.top, outside the column's own box, so the clip has to be
    // lifted before it is written.
    image.ClipToPicture();
    const std::string range = std::to_string(static_cast<int>(column.z0)) + " to " +
                              std::to_string(static_cast<int>(column.z1));
    image.Text(font_, range,
               {column.roadLeft, column.top - 18, column.roadLeft + roadWidth, column.top - 3},
               smallText, Color32(110, 110, 120), TextAlignment::LowerCenter);
}

void CourseMap::DrawRoad(RasterImage& image, const Column& column) const {
    const float length = static_cast<float>(plan_.length);
    // The flip area is centred on the course length: with a length of 200 and an area of 10 it
    // reaches from 195 to 205.
    const float flipFrom = length - RunTuning::flipAreaLength / 2.0f;
    const float endRoad = length + RunTuning::endStretchLength;
    for (const CoursePlan::Build& build : plan_.builds) {
        // Index -1 marks the start segment, whose road also reaches back behind the start; the
        // others begin at their own z.
        const float from = build.index < 0 ? startRoad : build.z;
        const float to = build.z + RunTuning::segmentLength;
        // Tests the two ends only, which is enough as long as a stretch of road is no longer than
        // a column.
        if (!column.Shows(from, 0) && !column.Shows(to, 0)) continue;
        const Color32 base = build.isEnd ? Palette::endStretch : Palette::road;
        const Color32 stripe = Mix(base, ToColor32(build.stripeColor), 0.45f);
        for (int lane = 0; lane < 12; ++lane) {
            const float x = -halfRoad + static_cast<float>(lane);
            // Road gives the box its height and full width; the sides are then narrowed to one
            // lane. Lane 3 covers x from -3 to -2 and, being odd, gets the stripe. The z passed to
            // At plays no part in the x it returns.
            Box box = column.Road(from, to);
            box.left = column.At(x, 0).x;
            box.right = column.At(x + 1, 0).x;
            // The road's odd lane pieces carry the segment's stripes.
            image.FillRect(box, lane % 2 ? stripe : base);
        }
        // Where the segment begins, and its z.
        const float y = column.Y(from);
        // A line one pixel high that sticks out 6 pixels into the left margin, as a tick for the
        // number beside it.
        image.FillRect({column.roadLeft - 6, y - 1, column.roadLeft + roadWidth, y},
                       Darker(base, 0.55f));
        image.Text(font_, std::to_string(static_cast<int>(from)),
                   {column.left, y - 14, column.roadLeft - 8, y}, smallText, Palette::text,
                   TextAlignment::LowerRight);
    }
    // From here on nothing asks Shows: the flip area, the end road and the finish are drawn for
    // every column, and the clip keeps them out of those they do not belong to.
    const Box flip = column.Road(flipFrom, flipFrom + RunTuning::flipAreaLength);
    image.FillRect(flip, Palette::flipArea);
    image.Text(font_, "flip area", flip, labelText, Darker(Palette::flipArea, 0.45f),
               TextAlignment::MiddleCenter);

    const float finish = endRoad + RunTuning::segmentLength / 2.0f;
    image.FillRect(column.Road(endRoad, endRoad + RunTuning::segmentLength), Palette::endRoad);
    // Two rows of twelve squares, the row being square / 12. As 12 is even, the row number has to
    // be added to shift the pattern: square 0 is painted and 12 above it is not, since 12 + 1 is
    // odd, while 13 is.
    for (int square = 0; square < 24; ++square) {
        const float x = -halfRoad + static_cast<float>(square % 12);
        const float z = finish + static_cast<float>(square / 12);
        if ((square + square / 12) % 2) continue;
        // `a` takes the larger z because it is the upper left corner of the square.
        const Vector2 a = column.At(x, z + 1), b = column.At(x + 1, z);
        image.FillRect({a.x, a.y, b.x, b.y}, Palette::text);
    }
    const Vector2 label = column.At(0, finish - 6);
    image.Text(font_, "finish", {label.x - 40, label.y - 10, label.x + 40, label.y + 10}, labelText,
               Palette::text, TextAlignment::MiddleCenter);
}

void CourseMap::DrawPieces(RasterImage& image, const Column& column) const {
    // Slopes lie under everything else; walls are drawn per cell, by how high they stack.
    WallCells walls;
    // Filled together with `walls` under the same keys, so the lookup further down finds an entry
    // for each cell. Blocks stack only if their x and z are exactly equal, and the last one read
    // sets the cell's colour.
    std::map<std::pair<float, float>, Color32> wallColours;
    for (const CoursePlan::Build& build : plan_.builds) {
        for (const CoursePlan::Piece& piece : build.pieces) {
            const Vector3 p = piece.position;
            // The reach of 12 covers a slope, which starts 10 units before its pivot.
            if (!column.Shows(p.z, 12)) continue;
            if (piece.templatePath == "Objects/Slope") {
                // A kicker from 10 units before its pivot, rising to 4 before it.
                for (int step = 0; step < 6; ++step) {
                    // Six strips, one unit deep each, from 10 to 4 units before the pivot. The
                    // share of white falls from 0.6 to 0.1, so the ramp darkens as it rises.
                    const float z = p.z - 10 + static_cast<float>(step);
                    const Color32 shade =
                        Mix(Palette::slope, Color32(255, 255, 255), 0.6f - 0.1f * step);
                    image.FillRect(column.Road(z, z + 1), shade);
                }
            } else if (piece.templatePath == "Obstacles/Wall") {
                // The height is rounded to a level and kept as a bit: blocks at y = 0 and y = 1
                // give the mask 3. Anything outside the three levels is counted with the nearest
                // one.
                const int level = std::clamp(static_cast<int>(std::lround(p.y)), 0, 2);
                walls[{p.x, p.z}] |= 1 << level;
                wallColours[{p.x, p.z}] = ToColor32(piece.color.value_or(Color::white()));
            }
        }
    }
    for (const auto& [cell, mask] : walls) {
        const auto [x, z] = cell;
        const Vector2 a = column.At(x - 0.5f, z + 0.5f), b = column.At(x + 0.5f, z - 0.5f);
        const Box box{a.x, a.y, b.x, b.y};
        // Darkens by the number of blocks, not by the highest level: one block keeps the full
        // colour, two keep 0.78 of it and three 0.56. The legend repeats these factors, so change
        // both together.
        const Color32 colour = Darker(
            wallColours[cell],
            1.0f - 0.22f * static_cast<float>(std::popcount(static_cast<unsigned>(mask)) - 1));
        // Bit 0 is the block standing on the road; without it the cell is drawn as a frame,
        // whatever hangs above.
        if (mask & 1) {
            image.FillRect(box, colour);
        } else {
            // Raised: the lane stays open at road level.
            image.Frame(box, 2, colour);
        }
    }

    // Diamonds and labels last, so that no hazard's drawing hides them.
    const auto onTop = [](const std::string& path) {
        return path == "Objects/CommonDiamond" || path == "Objects/SpecialDiamond" ||
               path == "UIs/MultiplierText";
    };
    // Two passes over the same pieces, first those that may be covered, then those on top. The
    // comparison puts each path in exactly one pass, so nothing is drawn twice.
    for (const bool top : {false, true}) {
        DrawMarks(image, column, [&](const std::string& path) { return onTop(path) == top; });
    }

    // The chaser's way out along the end stretch.
    for (size_t i = 1; i < plan_.targets.size(); ++i) {
        const Vector2 a = plan_.targets[i - 1], b = plan_.targets[i];
        if (!column.Shows(a.y, 0) && !column.Shows(b.y, 0)) continue;
        image.Line(column.At(a.x, a.y), column.At(b.x, b.y), 1.5f, Palette::chaser);
    }
}

// Draws the pieces whose template path `which` accepts. Slopes and walls have no branch here
// because DrawPieces has painted them already; a path unknown to the chain draws nothing.
template <class Which>
void CourseMap::DrawMarks(RasterImage& image, const Column& column, Which which) const {
    for (const CoursePlan::Build& build : plan_.builds) {
        for (const CoursePlan::Piece& piece : build.pieces) {
            const Vector3 p = piece.position;
            const std::string& path = piece.templatePath;
            // A reach of 4 covers the largest mark along z, the propeller's circle with its radius
            // of 3.
            if (!which(path) || !column.Shows(p.z, 4)) continue;
            const Vector2 at = column.At(p.x, p.z);
            // A cannon on the left half points right, any other points left.
            if (path == "Obstacles/Cannon") {
                // Its missiles fly across the whole road.
                const float toward = p.x < 0 ? 1.0f : -1.0f;
                // Dashes 0.8 long, one every 2 units, starting one unit from the cannon. From x =
                // -5.5 they begin at -4.5, -2.5 and so on up to 5.5, where the end, 6.3, is cut to
                // the road's edge at 6.
                for (float x = p.x + toward; std::abs(x) < halfRoad; x += 2 * toward) {
                    const float end = std::clamp(x + 0.8f * toward, -halfRoad, halfRoad);
                    image.Line(column.At(x, p.z), column.At(end, p.z), 2, Palette::cannon);
                }
                image.FillRect({at.x - 0.5f * u, at.y - 0.5f * u, at.x + 0.5f * u, at.y + 0.5f * u},
                               Palette::cannon);
                image.FillTriangle(column.At(p.x + 0.5f * toward, p.z + 0.5f),
                                   column.At(p.x + 0.5f * toward, p.z - 0.5f),
                                   column.At(p.x + 1.3f * toward, p.z), Palette::cannon);
            } else if (path == "Obstacles/Gate") {
                // A door that swings across four lanes from its edge.
                const float toward = p.x < 0 ? 1.0f : -1.0f;
                const Vector2 a = column.At(p.x, p.z + 0.4f),
                              b = column.At(p.x + 4.5f * toward, p.z - 0.4f);
                // A door on the right edge swings to the left, so b lies left of a; min and max
                // put the sides in order for the box.
                image.FillRect({std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y}, Palette::gate);
                image.FillCircle(at, 0.6f * u, Darker(Palette::gate, 0.6f));
            } else if (path == "Obstacles/Propeller") {
                // The circle shows the space the blades sweep, the line through it the blades
                // themselves.
                image.Ring(at, 3 * u, 2, Palette::propeller);
                image.Line(column.At(p.x - 3, p.z), column.At(p.x + 3, p.z), 3, Palette::propeller);
                image.FillCircle(at, 0.4f * u, Palette::propeller);
            } else if (path == "Obstacles/Spike") {
                image.FillTriangle(column.At(p.x - 0.42f, p.z - 0.42f),
                                   column.At(p.x + 0.42f, p.z - 0.42f), column.At(p.x, p.z + 0.45f),
                                   Palette::spike);
            } else if (path == "Triggers/Swing") {
                image.Line(column.At(p.x - 1.2f, p.z), column.At(p.x + 1.2f, p.z), 3,
                           Palette::swing);
                image.Ring(at, 0.55f * u, 2, Palette::swing);
            } else if (path == "Objects/SpeedUp") {
                // Two arrowheads, each 0.6 long: the first one's tip, at -0.45 + 0.6, is where the
                // second one's base begins.
                for (float dz : {-0.45f, 0.15f}) {
                    image.FillTriangle(column.At(p.x - 0.55f, p.z + dz),
                                       column.At(p.x + 0.55f, p.z + dz),
                                       column.At(p.x, p.z + dz + 0.6f), Palette::speedUp);
                }
            } else if (path == "Objects/CommonDiamond" || path == "Objects/SpecialDiamond") {
                const bool special = path == "Objects/SpecialDiamond";
                const float radius = (special ? 0.55f : 0.42f) * u;
                // Diamonds up in the air get a dark rim: they are reached by a jump or a tall body.
                if (p.y >= 1) image.FillDiamond(at, radius + 1.5f, Palette::text);
                image.FillDiamond(at, radius,
                                  special ? Palette::specialDiamond : Palette::commonDiamond);
            } else if (path == "UIs/MultiplierText") {
                const std::string text = piece.Text("text");
                // The piece's own x is ignored: the label always goes into the right margin beside
                // the road, with a short tick at its z.
                const Vector2 edge = column.At(halfRoad, p.z);
                image.FillRect({edge.x, edge.y - 0.5f, edge.x + 4, edge.y + 0.5f}, Palette::text);
                image.Text(font_, text, {edge.x + 5, edge.y - 7, edge.x + rightMargin, edge.y + 7},
                           smallText, Palette::text, TextAlignment::MiddleLeft);
            }
        }
    }
}

void CourseMap::DrawGates(RasterImage& image, const Column& column) const {
    for (const CoursePlan::Build& build : plan_.builds) {
        // Builds without a pair of offers have no gate to draw.
        if (build.offers.size() != 2) continue;
        const float z = build.z + gateOffset;
        if (!column.Shows(z, 2)) continue;
        // Offer 0 is the left half and offer 1 the right, the same order in which CourseInspector
        // reads a gate's ids.
        for (int side = 0; side < 2; ++side) {
            const int32_t shape = build.offers[side];
            const float x0 = side ? 0 : -halfRoad, x1 = side ? halfRoad : 0;
            const Vector2 a = column.At(x0, z + 1.1f), b = column.At(x1, z - 1.1f);
            const Box half{a.x, a.y, b.x, b.y};
            image.FillRect(half, ShapeColour(plan_, shape));
            // The half the course behind the gate is laid out for.
            if (shape == build.transformId) image.Frame(half, 2, Palette::text);
            const std::string name = ShapeName(shape);
            // The width at size 1 tells how much each step of text size takes, so the division
            // gives the largest size that fits with 4 pixels to spare. A half of 60 pixels and a
            // name 7 wide at size 1 give 8; short names stop at the usual label size.
            const float fit = (half.right - half.left - 4) / RasterImage::TextWidth(font_, name, 1);
            image.Text(font_, name, half, std::min(labelText, fit), Palette::text,
                       TextAlignment::MiddleCenter);
        }
    }
}

void CourseMap::DrawPath(RasterImage& image, const Column& column, const MapPath& path) const {
    // The rings go down first, then the path, then the hits, so a hit is never hidden under the
    // line.
    for (const Vector3& diamond : path.diamonds) {
        if (column.Shows(diamond.z, 1))
            image.Ring(column.At(diamond.x, diamond.z), 0.9f * u, 2, Palette::path);
    }
    for (size_t i = 1; i < path.points.size(); ++i) {
        const MapPath::Point& a = path.points[i - 1];
        const MapPath::Point& b = path.points[i];
        if (!column.Shows(std::min(a.z, b.z), 0) && !column.Shows(std::max(a.z, b.z), 0)) continue;
        // A stretch takes its colour from the point it leads to, not from the one it leaves.
        image.Line(column.At(a.x, a.z), column.At(b.x, b.z), 3,
                   b.slowed ? Palette::slowedPath : Palette::path);
    }
    for (size_t i = 0; i < path.points.size(); ++i) {
        const MapPath::Point& p = path.points[i];
        // A hit is marked once, where it begins.
        if (!p.hit || (i > 0 && path.points[i - 1].hit) || !column.Shows(p.z, 1)) continue;
        image.Ring(column.At(p.x, p.z), 0.9f * u, 2.5f, Palette::hit);
    }
}

void CourseMap::DrawHeader(RasterImage& image) const {
    std::string title = "Level " + std::to_string(plan_.level) + "   seed " +
                        std::to_string(plan_.seed) + "   " + std::to_string(plan_.segmentCount) +
                        " segments   speed x";
    // to_chars gives the shortest form, 1.5 instead of 1.500000 as std::to_string would write it.
    // append takes the characters between the two pointers, as there is no terminating zero.
    char speed[32];
    title.append(speed, std::to_chars(speed, speed + sizeof speed, plan_.speed).ptr);
    title += "   runner starts " + ShapeName(plan_.playerTransformId);
    image.Text(font_, title, {border, 8, border + columnPitch * 8, 30}, titleText, Palette::text,
               TextAlignment::MiddleLeft);
}

void CourseMap::DrawLegend(RasterImage& image) const {
    const float left = border + columnPitch * static_cast<float>(columns_) + 4;
    // The pen position, shared by the helpers below by reference. Each call moves it down, so the
    // order of the calls is the order on the picture, and a new row shifts the ones after it.
    float y = headerHeight + 4;
    const auto entry = [&](const std::string& text, auto&& swatch) {
        // The swatch is handed the centre of its symbol, level with the middle of the 16 pixel
        // text row, and draws around it.
        swatch(Vector2(left + 14, y + 8));
        image.Text(font_, text, {left + 32, y, left + legendWidth - 4, y + 16}, smallText,
                   Palette::text, TextAlignment::MiddleLeft);
        y += 20;
    };
    const auto heading = [&](const std::string& text) {
        y += 6;
        image.Text(font_, text, {left, y, left + legendWidth - 4, y + 16}, labelText, Palette::text,
                   TextAlignment::MiddleLeft);
        y += 20;
    };
    const auto block = [&](Color32 colour) {
        // The colour is captured by value because the returned function outlives this call's
        // parameter; the image outlives both and is captured by reference.
        return [&image, colour](Vector2 c) {
            image.FillRect({c.x - 4, c.y - 4, c.x + 4, c.y + 4}, colour);
        };
    };
    // A neutral sample, since walls on the map take the colour of their own segment.
    const Color32 wall{150, 150, 160};

    heading("Road");
    entry("lanes (stripes: the segment's shape)", block(Palette::road));
    entry("flip area", block(Palette::flipArea));
    entry("end stretch, multipliers at the right", block(Palette::endStretch));
    entry("chaser's way out", [&](Vector2 c) {
        image.Line({c.x - 7, c.y + 4}, {c.x + 7, c.y - 4}, 1.5f, Palette::chaser);
    });

    heading("Walls (colour of the segment)");
    entry("one block high", block(wall));
    // The same factors DrawPieces arrives at for two and three blocks.
    entry("two blocks high", block(Darker(wall, 0.78f)));
    entry("three blocks high", block(Darker(wall, 0.56f)));
    entry("raised: open at road level", [&](Vector2 c) {
        image.Frame({c.x - 4, c.y - 4, c.x + 4, c.y + 4}, 2, wall);
    });
    entry("ramp, rising upwards", [&](Vector2 c) {
        // Four strips of 2 pixels stacked from the bottom up, getting darker towards the top like
        // the ramps on the map.
        for (int i = 0; i < 4; ++i)
            image.FillRect({c.x - 7, c.y + 4 - 2.0f * (i + 1), c.x + 7, c.y + 4 - 2.0f * i},
                           Mix(Palette::slope, Color32(255, 255, 255), 0.6f - 0.15f * i));
    });

    heading("Hazards");
    entry("cannon, firing across", [&](Vector2 c) {
        image.FillRect({c.x - 7, c.y - 4, c.x + 1, c.y + 4}, Palette::cannon);
        image.FillTriangle({c.x + 1, c.y - 4}, {c.x + 1, c.y + 4}, {c.x + 7, c.y}, Palette::cannon);
    });
    entry("gate door from the edge", block(Palette::gate));
    entry("propeller", [&](Vector2 c) {
        image.Ring(c, 7, 2, Palette::propeller);
        image.Line({c.x - 7, c.y}, {c.x + 7, c.y}, 3, Palette::propeller);
    });
    entry("spike trap", [&](Vector2 c) {
        image.FillTriangle({c.x - 4, c.y + 4}, {c.x + 4, c.y + 4}, {c.x, c.y - 4}, Palette::spike);
    });
    entry("swing bar", [&](Vector2 c) {
        image.Line({c.x - 8, c.y}, {c.x + 8, c.y}, 3, Palette::swing);
        image.Ring(c, 4, 2, Palette::swing);
    });

    heading("Pickups");
    entry("diamond", [&](Vector2 c) { image.FillDiamond(c, 4, Palette::commonDiamond); });
    entry("special diamond", [&](Vector2 c) { image.FillDiamond(c, 5, Palette::specialDiamond); });
    entry("dark rim: up in the air", [&](Vector2 c) {
        image.FillDiamond(c, 5.5f, Palette::text);
        image.FillDiamond(c, 4, Palette::commonDiamond);
    });
    entry("speed-up", [&](Vector2 c) {
        image.FillTriangle({c.x - 5, c.y + 5}, {c.x + 5, c.y + 5}, {c.x, c.y}, Palette::speedUp);
        image.FillTriangle({c.x - 5, c.y}, {c.x + 5, c.y}, {c.x, c.y - 5}, Palette::speedUp);
    });

    heading("Gates: the shape of each half");
    entry("framed: the course behind fits it", [&](Vector2 c) {
        // Any shape's colour would do for this sample, as the frame is what the entry explains.
        image.FillRect({c.x - 8, c.y - 5, c.x + 8, c.y + 5}, Data::LighterColor[0]);
        image.Frame({c.x - 8, c.y - 5, c.x + 8, c.y + 5}, 2, Palette::text);
    });
    // Lists the shapes of this level only, in the plan's order, with the colours DrawGates uses
    // for them.
    for (int32_t shape : plan_.transformIds) {
        entry(ShapeName(shape), block(ShapeColour(plan_, shape)));
    }

    // These entries appear even when Draw was given no path, as the legend does not know about it.
    heading("Run");
    entry("runner's path", [&](Vector2 c) {
        image.Line({c.x - 7, c.y + 4}, {c.x + 7, c.y - 4}, 3, Palette::path);
    });
    entry("slowed down", [&](Vector2 c) {
        image.Line({c.x - 7, c.y + 4}, {c.x + 7, c.y - 4}, 3, Palette::slowedPath);
    });
    entry("hit", [&](Vector2 c) { image.Ring(c, 6, 2.5f, Palette::hit); });
    entry("diamond picked up", [&](Vector2 c) {
        image.FillDiamond(c, 4, Palette::commonDiamond);
        image.Ring(c, 7, 2, Palette::path);
    });
}

/*
 * Turns the flat list of placed pieces into rows keyed by world z, choosing by template path which
 * part of the row a piece lands in. Obstacles and the like open a row; diamonds are matched in a
 * second pass, once the rows are known. Pieces with other paths are left out.
 */
#include "CourseGrid.h"

#include <string_view>

#include "CourseStage.h"

// Lane centres run from -5.5 to 5.5, so -5.5 gives 0, 0.5 gives 6 and 5.5 gives 11. The result
// indexes a twelve-entry array unchecked, so x must lie in that range.
int LaneIndex(float x) {
    return static_cast<int>(x + 5.5f);
}

bool IsEdge(float x) {
    return x == -5.5f || x == 5.5f;
}

std::map<float, GridRow> GridOf(const CourseBuild& build) {
    std::map<float, GridRow> rows;
    auto row = [&](float z) -> GridRow& {
        // The lookup creates the row on first use, so only call this for a piece that should open
        // one.
        GridRow& r = rows[z];
        r.z = z;
        return r;
    };
    for (const CoursePiece& piece : build.pieces) {
        const std::string_view path = piece.object->templatePath();
        const Vector3 p = PositionOf(piece);
        // Blocks at heights 0 and 2 in one lane set bits 0 and 2, a mask of 5.
        if (path == "Obstacles/Wall") {
            row(p.z).walls[LaneIndex(p.x)] |= 1 << static_cast<int>(p.y);
        } else if (path == "Objects/Column1") {
            row(p.z).pillars.push_back(p);
        } else if (path == "Obstacles/Cannon") {
            row(p.z).cannons.push_back(p);
        } else if (path == "Obstacles/Gate") {
            row(p.z).gates.push_back(p);
        } else if (path == "Obstacles/Propeller") {
            row(p.z).propellers.push_back(p);
        } else if (path == "Obstacles/Spike") {
            row(p.z).spikes.push_back(p);
        } else if (path == "Triggers/Swing") {
            row(p.z).swings.push_back(p);
        } else if (path == "Objects/SpeedUp") {
            row(p.z).speedUps.push_back(p);
        }
    }
    // Diamonds count for a row only where the row already stands: links lie between rows.
    for (const Vector3& d : DiamondsOf(build)) {
        // The match is on the exact float, so a diamond slightly off the row's z is not counted.
        auto found = rows.find(d.z);
        if (found != rows.end()) found->second.diamonds.push_back(d);
    }
    return rows;
}

std::vector<Vector3> DiamondsOf(const CourseBuild& build) {
    std::vector<Vector3> found;
    for (const CoursePiece& piece : build.pieces) {
        const std::string_view path = piece.object->templatePath();
        if (path == "Objects/CommonDiamond" || path == "Objects/SpecialDiamond") {
            found.push_back(PositionOf(piece));
        }
    }
    return found;
}

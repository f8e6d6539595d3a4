/*
 * Builds one stretch of the course: it settles which transform the stretch is for, colours the
 * road, adds labels on an end segment and lays the rows. transformId comes first because both
 * colour lookups go through it, and the record's entry is opened before anything is placed, since
 * Place writes to the newest entry. WallRow collects a row's gaps, and EndOfRow turns what the row
 * holds into diamonds, or into enemy targets and speed-ups.
 */
#include "course/Segment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "course/Course.h"
#include "course/CourseRecord.h"
#include "data/Data.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RichText3D.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

void Segment::Awake() {
    // Stays null on a segment without a gate; Build then lays the segment out for the player's
    // current transform.
    transformTrigger = gameObject().GetComponentInChildren<TransformTrigger>();
}

void Segment::Build() {
    if (transformTrigger) {
        transformTrigger->Build();
        // Each half of the gate is as likely to be the one this segment is laid out for.
        transformId = transformTrigger->transformIds.at(Random::Range(0, 2));
    } else {
        transformId = Live<Player>(*this).transformId;
    }
    if (auto* record = gameObject().scene().FindSystem<CourseRecord>()) {
        record->builds.push_back(
            CourseBuild{this,
                        transformId,
                        transformTrigger ? transformTrigger->transformIds : std::vector<int32_t>{},
                        StripeColor(),
                        ObstacleColor(),
                        {}});
    }

    Transform* roads = transform().Find("Roads");
    if (!roads) Log::Fatal("segment \"" + gameObject().name + "\" has no \"Roads\"");
    // Starts at 1 and steps by 2, so every second road strip is coloured and the others keep their
    // look.
    for (int i = 1; i < roads->childCount(); i += 2) {
        OwnMesh(roads->GetChild(i)->gameObject()).material().color = StripeColor();
    }
    if (isEnd) LayLabels();

    Work work;
    work.s = transform().position().z;
    work.level = Live<RunState>(*this).level;
    switch (transformId) {
        case 0:
            LayNormalType(work, Layout::Normal);
            break;
        case 1:
            LayNormalType(work, Layout::Short);
            break;
        case 2:
            LayNormalType(work, Layout::Tall);
            break;
        case 3:
            LayThin(work);
            break;
        case 4:
            LayNormalType(work, Layout::Fat);
            break;
        case 5:
            LayLongHand(work);
            break;
        default:
            LayWinged(work);
            break;
    }

    const Course& course = Live<Course>(*this);
    // BuildNext advances the index before it calls Build, so with 6 segments the last one sees 6
    // here. Coming after the layout, this target follows those its rows added.
    if (course.currentSegmentId == static_cast<int32_t>(course.segments.size())) {
        // The last segment of the level: the fleeing enemy ends at the centre of its far end.
        Live<Enemy>(*this).targetPositions.push_back(Vector2(0, work.s + RunTuning::segmentLength));
    }
}

void Segment::LayLabels() {
    Course& course = Live<Course>(*this);
    const Vector3 origin = transform().position();
    // Twelve labels 5 units apart, from 2.5 to 57.5 past the segment's start. A factor of 80 on
    // entry gives x8.0 down to x6.9.
    for (int k = 1; k <= 12; ++k) {
        Placed label = Place("UIs/MultiplierText");
        Transform& t = label.object.transform();
        // Added to the position the label came with, so the offset set in its template is kept.
        t.SetPosition(t.position() + (origin + Vector3(0, 0, 5.0f * k - 2.5f)));
        RichText3D& text = Part<RichText3D>(label.object, "3D text label");
        const int32_t m = course.multiplierFactor;
        text.text = "x" + std::to_string(m / 10) + "." + std::to_string(m % 10);
        label.Note("text", text.text);
        if (k % 2 == 1) {
            text.color = StripeColor();
            label.Note("textColor", text.color);
        }
        // The count-down runs on over the following end segments and rests at x1.0.
        if (course.multiplierFactor > 10) --course.multiplierFactor;
    }
}

// Placing pieces

Segment::Placed Segment::Place(std::string_view path) {
    GameObject& object = Instantiate(path);
    object.transform().SetParent(&Live<RunState>(*this).gameObjects->transform(), true);
    auto* record = gameObject().scene().FindSystem<CourseRecord>();
    // Builders called on their own, outside this segment's build, have no entry to report to.
    if (!record || record->builds.empty() || record->builds.back().segment.get() != this) {
        return Placed(object, nullptr, 0);
    }
    std::vector<CoursePiece>& pieces = record->builds.back().pieces;
    // The piece is remembered by index, not by pointer, because a later push_back may move the
    // vector's elements.
    pieces.push_back(CoursePiece{object, std::nullopt, {}});
    return Placed(object, record, pieces.size() - 1);
}

// Replaces the template's rotation with none at all, whereas PlaceMoved keeps it.
Segment::Placed Segment::PlaceAt(std::string_view path, Vector3 position) {
    Placed placed = Place(path);
    placed.object.transform().SetPosition(position);
    placed.object.transform().SetRotation(Quaternion(1, 0, 0, 0));
    return placed;
}

Segment::Placed Segment::PlaceMoved(std::string_view path, Vector3 position) {
    Placed placed = Place(path);
    placed.object.transform().SetPosition(position);
    return placed;
}

// Looks in the newest build, so a Placed may be used only until the next segment opens its entry.
// Null means that nothing is being recorded.
CoursePiece* Segment::Placed::Piece() const {
    return record ? &record->builds.back().pieces[index] : nullptr;
}

void Segment::Placed::Tint(Renderer& renderer, Color color) const {
    renderer.material().color = color;
    if (CoursePiece* piece = Piece()) piece->color = color;
}

// Text must be passed as a string or string_view: a bare literal would convert to bool and pick
// this overload.
void Segment::Placed::Note(std::string_view field, bool value) const {
    if (CoursePiece* piece = Piece()) piece->fields.push_back({std::string(field), value});
}

void Segment::Placed::Note(std::string_view field, float value) const {
    if (CoursePiece* piece = Piece()) piece->fields.push_back({std::string(field), value});
}

void Segment::Placed::Note(std::string_view field, std::string_view value) const {
    if (CoursePiece* piece = Piece()) {
        piece->fields.push_back({std::string(field), std::string(value)});
    }
}

void Segment::Placed::Note(std::string_view field, Color value) const {
    if (CoursePiece* piece = Piece()) piece->fields.push_back({std::string(field), value});
}

Renderer& Segment::OwnMesh(const GameObject& object) {
    Renderer* renderer = object.GetComponent<Renderer>();
    if (!renderer) Log::Fatal("\"" + object.name + "\" has no mesh of its own to colour");
    return *renderer;
}

// Goes from the transform to the level's colour id, then to the shade. It needs transformId to be
// set, and at() throws for an id outside the lists.
Color Segment::ObstacleColor() const {
    return Data::LighterColor.at(Live<RunState>(*this).colorIdList.at(transformId));
}

Color Segment::StripeColor() const {
    return Data::LightestColor.at(Live<RunState>(*this).colorIdList.at(transformId));
}

void Segment::Pillar(float lane, float z) {
    Placed pillar = PlaceAt("Objects/Column1", Vector3(lane, -100, z));
    pillar.Tint(OwnMesh(pillar.object), ObstacleColor());
}

// The row machinery every layout shares

Segment::Row Segment::StartRow(const Work& work, int r) const {
    Row row;
    row.r = r;
    // Rows count from 1 and lie in the middle of their 5 units: row 1 at 2.5 past the start, row 2
    // at 7.5.
    row.z = work.s + (5.0f * r - 2.5f);
    return row;
}

// Returns 0 for no hazard, which is certain below level 7 and has an even chance from there on.
int Segment::HazardKind(const Work& work, Layout layout) const {
    if (work.level < 7) return 0;
    if (Random::Range(0, 2) != 1) return 0;
    // Kinds in play at levels 7, 8, 9 and 10 on: one more joins at each step.
    static constexpr int NormalKinds[4] = {2, 3, 3, 4};
    static constexpr int TallKinds[4] = {2, 3, 4, 4};
    static constexpr int WingedKinds[4] = {2, 3, 4, 5};
    // Level 7 gives column 0; level 10 and above give 3.
    const int column = std::min(work.level, 10) - 7;
    const int* kinds = layout == Layout::Tall     ? TallKinds
                       : layout == Layout::Winged ? WingedKinds
                                                  : NormalKinds;
    // The upper bound is exclusive: level 7 can yield only kind 1, while Winged at level 10 yields
    // 1 to 4.
    return Random::Range(1, kinds[column]);
}

// Walks across the road from x = -5.5, laying runs of wall and gaps in turn; a coin toss decides
// which comes first.
void Segment::WallRow(Row& row, Layout layout) {
    bool run = Random::Range(0, 2) == 1;
    float x = -5.5f;
    bool gapLaid = false;
    while (x < 6) {
        if (run) {
            if (layout != Layout::Winged && x >= 4) break;
            // A run that opens the row has L = 11 and covers at most 10 lanes, so a gap still
            // follows. Later runs get 2 more, which keeps the range from being empty: at x = 3.5,
            // L is 4 and w is 3.
            const int L = static_cast<int>(5.5f - x) + (gapLaid ? 2 : 0);
            int w = Random::Range(layout == Layout::Winged ? 1 : 3, L);
            // Keeps thin runs odd: 4 becomes 3, and the minimum of 3 is untouched.
            if (layout == Layout::Thin && w % 2 == 0) --w;
            Run(row, layout, x, w);
            x += static_cast<float>(w);
        } else {
            const int L = static_cast<int>(5.5f - x);
            // Gives 1 to 3 lanes, or 2 to 3 for Fat; at x = 5.5 the top is 2.
            const int g = 1 + Random::Range(layout == Layout::Fat ? 1 : 0, std::min(2, L + 1) + 1);
            if (layout == Layout::Fat) {
                for (int k = 0; k < g; ++k) {
                    const float lane = x + static_cast<float>(k);
                    if (lane > -5 && lane < 5) {
                        row.diamonds.push_back(Vector3(lane, 0, row.z));
                        row.diamonds.push_back(Vector3(lane, 1, row.z));
                    }
                }
            }
            if (isEnd) {
                // The mean of the gap's first and last lane: x = -0.5 with g = 3 covers -0.5 to
                // 1.5, so 0.5. The clamp below brings a gap at the rim back onto the road.
                const float middle = (x + (x + static_cast<float>(g)) - 1) / 2;
                row.targets.push_back(Vector2(std::clamp(middle, -4.5f, 4.5f), row.z));
            }
            gapLaid = true;
            x += static_cast<float>(g);
        }
        run = !run;
    }
}

void Segment::EndOfRow(Work& work, Row& row, Link link) {
    if (isEnd) {
        EndRowStep(row);
    } else {
        DiamondStep(work, row, link);
    }
}

void Segment::DiamondStep(Work& work, Row& row, Link link) {
    std::vector<Vector3>& c = row.diamonds;
    // Leaves previousDiamond alone, so the next row with diamonds links back across this one.
    if (c.empty()) return;
    const int i = Random::Range(0, static_cast<int>(c.size()));
    const Vector3 p = c[i];
    // Taken out so that the special diamond below cannot land on the same spot.
    c.erase(c.begin() + i);
    if (work.previousDiamond) {
        const Vector3 m = (*work.previousDiamond + p) / 2.0f;
        // Diamonds at z = 7.5 and 17.5 have their middle at 12.5, remainder 2.5: one link. With a
        // row skipped, 7.5 and 27.5 meet at 17.5, remainder 7.5: links at 12.5 and 22.5.
        if (link == Link::Midpoint || std::fmod(m.z, 10.0f) < 5) {
            PlaceAt("Objects/CommonDiamond", m);
        } else {
            // Over a row without diamonds: two links keep the trail one diamond every 5 units.
            PlaceAt("Objects/CommonDiamond", m - Vector3(0, 0, 5));
            PlaceAt("Objects/CommonDiamond", m + Vector3(0, 0, 5));
        }
    }
    PlaceAt("Objects/CommonDiamond", p);
    // About a 9% chance, as the draw starts at 0.01: 0.09 / 0.99.
    if (Random::Range(0.01f, 1.0f) <= 0.1f) {
        const int j = Random::Range(0, static_cast<int>(c.size()));
        // The list can be empty after the erase; this check then skips the special diamond.
        if (j < static_cast<int>(c.size())) PlaceAt("Objects/SpecialDiamond", c[j]);
    }
    work.previousDiamond = p;
}

void Segment::LaneDiamond(Work& work, Vector3 p) {
    if (work.previousDiamond) PlaceAt("Objects/CommonDiamond", (*work.previousDiamond + p) / 2.0f);
    PlaceAt("Objects/CommonDiamond", p);
    if (Random::Range(0.01f, 1.0f) <= 0.1f) {
        // Swaps the two heights: y = 0 gives 1, and y = 1 gives 0.
        const float otherLevel = static_cast<float>((static_cast<int>(p.y) + 1) % 2);
        PlaceAt("Objects/SpecialDiamond", Vector3(p.x, otherLevel, p.z));
    }
    work.previousDiamond = p;
}

void Segment::EndRowStep(Row& row) {
    // A row without a gap still gives the enemy a target, at x = 4.5, so the choice below has
    // something to draw from.
    if (row.targets.empty()) row.targets.push_back(Vector2(4.5f, row.z));
    Live<Enemy>(*this).targetPositions.push_back(
        row.targets[Random::Range(0, static_cast<int>(row.targets.size()))]);
    // On end segments the diamond spots serve as places for one speed-up.
    if (!row.diamonds.empty()) {
        PlaceAt("Objects/SpeedUp",
                row.diamonds[Random::Range(0, static_cast<int>(row.diamonds.size()))]);
    }
}

/*
 * Drives a freshly built game through one whole level without a physics step and turns what it
 * built into JSON Lines. Inspect runs the start-up frame, takes the level's own data with
 * LevelPlan, starts the run and then enters one gate after another by hand, so that each entry
 * builds the next segment. The builds gathered in CourseRecord along the way are converted by
 * PlanOf at the end, after the last gate. Write needs nothing but the finished CoursePlan, so
 * reading the game and printing stay separate.
 */
#include "tools/CourseInspector.h"

#include <charconv>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "course/Course.h"
#include "course/CourseRecord.h"
#include "course/Segment.h"
#include "data/Profile.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {

// Plain JSON numbers, as short as round-tripping the float allows; -0 is written 0.
std::string Number(float value) {
    if (value == 0) return "0";
    // 32 characters hold the shortest form of a float with room to spare, so the error code is not
    // looked at. to_chars writes no terminating zero, hence the string is made from the two
    // pointers.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char Hex[] = "0123456789abcdef";
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Array(const Color& c) {
    return "[" + Number(c.r) + "," + Number(c.g) + "," + Number(c.b) + "," + Number(c.a) + "]";
}

std::string Array(const Vector3& v) {
    return "[" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "]";
}

std::string Array(const std::vector<int32_t>& values) {
    std::string out = "[";
    // The braces widen to int64_t because a plain int32_t would convert equally well to float,
    // leaving the call to Number ambiguous.
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + Number(int64_t{values[i]});
    return out + "]";
}

// std::visit picks the overload for the type the field holds. A type added to that variant needs
// an overload of its own here, or it fails to compile or slips into another one by implicit
// conversion.
std::string Value(const CourseField& field) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(float f) const { return Number(f); }
        std::string operator()(const std::string& s) const { return Quoted(s); }
        std::string operator()(const Color& c) const { return Array(c); }
    } write;
    return std::visit(write, field.value);
}

// The start segment is no entry of `segments`.
int IndexOf(const Course& course, const Segment* segment) {
    // Compares identity, not content. The result for the start segment is -1, which the map relies
    // on to tell it from the others.
    for (size_t i = 0; i < course.segments.size(); ++i) {
        if (course.segments[i].get() == segment) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

CoursePlan::Build CourseInspector::PlanOf(const CourseBuild& build) {
    const Segment& segment = *build.segment;
    CoursePlan::Build plan;
    plan.index = IndexOf(Live<Course>(segment), &segment);
    plan.z = segment.transform().position().z;
    plan.transformId = build.transformId;
    plan.offers = build.offers;
    plan.isEnd = segment.isEnd;
    plan.stripeColor = build.stripeColor;
    plan.obstacleColor = build.obstacleColor;
    for (const CoursePiece& piece : build.pieces) {
        // A run may have taken a piece already (a diamond by the start).
        if (!piece.object) continue;
        plan.pieces.push_back({piece.object->templatePath(), piece.object->transform().position(),
                               piece.color, piece.fields});
    }
    return plan;
}

namespace {

void WriteBuild(std::ostream& out, const CoursePlan::Build& build, bool summary) {
    out << "{\"kind\":\"segment\",\"index\":" << build.index << ",\"z\":" << Number(build.z)
        << ",\"transformId\":" << build.transformId
        << ",\"offers\":" << (build.offers.empty() ? "null" : Array(build.offers))
        << ",\"isEnd\":" << (build.isEnd ? "true" : "false");
    if (summary) {
        // The map sorts by template path, so the summary's counts come out in the same order
        // however the pieces were placed. Their sum equals "objects".
        std::map<std::string, int> counts;
        for (const CoursePlan::Piece& piece : build.pieces) ++counts[piece.templatePath];
        out << ",\"objects\":" << build.pieces.size() << ",\"counts\":{";
        bool first = true;
        for (const auto& [path, count] : counts) {
            out << (first ? "" : ",") << Quoted(path) << ":" << count;
            first = false;
        }
        out << "}}\n";
        return;
    }
    out << ",\"stripeColor\":" << Array(build.stripeColor)
        << ",\"obstacleColor\":" << Array(build.obstacleColor) << "}\n";
    for (const CoursePlan::Piece& piece : build.pieces) {
        out << "{\"kind\":\"object\",\"template\":" << Quoted(piece.templatePath)
            << ",\"position\":" << Array(piece.position)
            << ",\"color\":" << (piece.color ? Array(*piece.color) : "null") << ",\"fields\":{";
        for (size_t i = 0; i < piece.fields.size(); ++i) {
            out << (i ? "," : "") << Quoted(piece.fields[i].name) << ":" << Value(piece.fields[i]);
        }
        out << "}}\n";
    }
}

}  // namespace

CoursePlan CourseInspector::LevelPlan(const GameContext& game, uint32_t seed) {
    // Reads state that start-up has assembled, so it must come after the first frame. The seed is
    // merely noted in the plan; nothing is generated from it here. Builds and targets stay empty
    // for Inspect to fill.
    const RunState& run = game.Get<RunState>();
    CoursePlan plan;
    plan.level = game.profile->record().currentLevel;
    plan.seed = seed;
    plan.transformIds = run.transformIdList;
    plan.colorIds = run.colorIdList;
    for (const Ref<Segment>& segment : game.Get<Course>().segments)
        plan.segmentCount += !segment->isEnd;
    plan.length = run.length;
    plan.speed = run.speed;
    plan.playerTransformId = game.Get<Player>().transformId;
    return plan;
}

CoursePlan CourseInspector::Inspect(const Options& options, Scene& scene, HeadlessHost& host) {
    // A game that has already run a frame would have used up random numbers or built segments, so
    // its course could no longer be matched to the seed.
    if (host.frame() != 0) Log::Fatal("the game to inspect has already run");
    CourseRecord& record = scene.System<CourseRecord>();
    // The first frame: start-up assembles the level and builds the start segment.
    host.RunFrame();
    if (GameContext::Of(scene).profile->record().currentLevel != options.level)
        Log::Fatal("the game to inspect starts at another level than the one asked");
    const GameContext& game = GameContext::Of(scene);
    const Course& course = game.Get<Course>();
    Player& player = game.Get<Player>();
    // Taken before the first gate, because passing gates changes the body and with it the runner's
    // transformId, which the plan reports as the starting shape.
    CoursePlan plan = LevelPlan(game, options.seed);

    // The run starts, which builds the first segment.
    game.Get<GameplayManager>().StartGame();
    // The runner passes each gate on the half its segment is laid out for; the gate's entry
    // changes the body and builds the next segment.
    for (size_t k = 1; k < course.segments.size(); ++k) {
        Segment& passed = *course.segments[k - 1];
        TransformTrigger* gate = passed.GetTransformTrigger();
        if (!gate) Log::Fatal("segment " + std::to_string(k - 1) + " has no gate to pass");
        // Entry 1 of the gate's ids is the right half. With ids 3 and 5 and a segment laid out for
        // 5, the runner is put at x = 2.5; otherwise it goes to the left half at -2.5. Only x
        // changes.
        const bool right = gate->transformIds.at(1) == passed.GetTransformId();
        Vector3 at = player.transform().position();
        at.x = right ? 2.5f : -2.5f;
        player.transform().SetPosition(at);
        // `course` is a reference into the running game, so the same field read again after the
        // entry shows whether the gate moved the run on. Without that check the loop would go on
        // with a segment that was never built.
        const int32_t before = course.currentSegmentId;
        gate->OnTriggerEnter(*player.bodyCollider);
        if (course.currentSegmentId == before) Log::Fatal("the gate let the runner pass unseen");
    }

    // The builds keep the order in which they were recorded, start segment first. No frame runs
    // between the first build and this point.
    for (const CourseBuild& build : record.builds) plan.builds.push_back(PlanOf(build));
    const std::deque<Vector2>& path = game.Get<Enemy>().targetPositions;
    plan.targets.assign(path.begin(), path.end());
    return plan;
}

void CourseInspector::Write(std::ostream& out, const CoursePlan& plan, bool summary) {
    out << "{\"kind\":\"level\",\"level\":" << plan.level << ",\"seed\":" << plan.seed
        << ",\"transformIds\":" << Array(plan.transformIds)
        << ",\"colorIds\":" << Array(plan.colorIds) << ",\"segmentCount\":" << plan.segmentCount
        << ",\"length\":" << plan.length << ",\"speed\":" << Number(plan.speed)
        << ",\"playerTransformId\":" << plan.playerTransformId << "}\n";
    // Keeps the line order: level first, then the builds, then the targets as the closing line in
    // both forms.
    for (const CoursePlan::Build& build : plan.builds) WriteBuild(out, build, summary);
    if (summary) {
        out << "{\"kind\":\"targets\",\"count\":" << plan.targets.size() << "}\n";
    } else {
        out << "{\"kind\":\"targets\",\"points\":[";
        for (size_t i = 0; i < plan.targets.size(); ++i) {
            out << (i ? "," : "") << "[" << Number(plan.targets[i].x) << ","
                << Number(plan.targets[i].y) << "]";
        }
        out << "]}\n";
    }
}

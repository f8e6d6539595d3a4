/*
 * Packs a won run into a small binary link and unpacks it into a run the ghost can follow. Of
 * picks the session's last run and thins its checkpoints, Encode writes the fields in a fixed
 * order, and Decode reads them back in that order. Decode checks each value before it is kept and
 * stops at the first fault, with its byte position in the error. GhostRun then wraps the points in
 * a RunRecord. A change to the layout must be made in Encode and Decode together.
 */
#include "record/RaceLink.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "data/Data.h"

namespace {
constexpr char magic[] = {'L', 'C', 'R', 'A', 'C', 'E'};
// Decode refuses any other number, so this must change when the layout does.
constexpr uint8_t version = 1;
// A place as far as a touch script's: beyond it a number is a fault, not a course.
constexpr float maxCoordinate = 1'000'000;

void Put(std::vector<uint8_t>& out, const void* value, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(value);
    out.insert(out.end(), bytes, bytes + size);
}

template <class T>
void Put(std::vector<uint8_t>& out, T value) {
    // Numbers are written low byte first on any machine; a big-endian one turns the bytes round
    // here and again in Reader::Get.
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    Put(out, bytes, sizeof(T));
}

// Walks the bytes from front to back. at_ moves only after a successful read and never passes the
// end, so the subtractions below cannot wrap, and a failed read is reported at the byte where its
// field starts.
class Reader {
  public:
    Reader(std::span<const uint8_t> bytes, std::string& error) : bytes_(bytes), error_(error) {}

    template <class T>
    bool Get(T& value, const char* what) {
        if (bytes_.size() - at_ < sizeof(T)) return Fail(std::string(what) + " is cut short");
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, bytes_.data() + at_, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
        std::memcpy(&value, raw, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(size_t count, std::string& into, const char* what) {
        if (bytes_.size() - at_ < count) return Fail(std::string(what) + " is cut short");
        into.assign(reinterpret_cast<const char*>(bytes_.data() + at_), count);
        at_ += count;
        return true;
    }
    size_t left() const { return bytes_.size() - at_; }
    // The fault, named with the byte the field it is about starts at.
    bool Fail(const std::string& fault, size_t at) {
        error_ = fault + " (at byte " + std::to_string(at) + ")";
        return false;
    }
    bool Fail(const std::string& fault) { return Fail(fault, at_); }
    size_t at() const { return at_; }

  private:
    std::span<const uint8_t> bytes_;
    std::string& error_;
    size_t at_ = 0;
};

// The limit applies to both signs; NaN and the infinities are refused.
bool Finite(float value, float limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}
}  // namespace

// Gives nothing unless the session's last run was won and has a checkpoint. The generator comes
// from the caller, not from the run.
std::optional<RaceLink> RaceLink::Of(const RunRecord& session,
                                     const std::array<uint32_t, 4>& generatorAtBuild) {
    if (session.runs.empty()) return std::nullopt;
    const RunRecord::Run& run = session.runs.back();
    if (!run.ended || !run.won) return std::nullopt;
    std::vector<Point> all;
    for (const RunRecord::Checkpoint& point : session.checkpoints) {
        if (point.frame < run.startFrame || point.frame > run.endFrame) continue;
        // Times are counted from the run's start, as Ghost::PlaceAt expects.
        const float time = point.time - run.startTime;
        // The ghost finds its place between points by time, so each one must be later.
        if (!all.empty() && time <= all.back().time) continue;
        all.push_back({time, point.x, point.y, point.z});
    }
    if (all.empty()) return std::nullopt;
    RaceLink link{.level = run.level,
                  .character = run.character,
                  .generator = generatorAtBuild,
                  .points = {}};
    // When there are no more than maxPoints, the index below comes to i and each point is kept.
    const size_t count = std::min(all.size(), maxPoints);
    for (size_t i = 0; i < count; ++i) {
        // Spreads the picks evenly and keeps both ends: 10 points cut to 4 take indexes 0, 3, 6
        // and 9. A count of one is handled apart, as count - 1 would divide by zero.
        link.points.push_back(count == 1 ? all.back() : all[i * (all.size() - 1) / (count - 1)]);
    }
    return link;
}

// The fields outside the name and points take 30 bytes with a four-byte level: magic 6, version 1,
// level 4, name length 1, generator 16, count 2. Each point adds 16, so a name of 5 letters with
// 10 points makes 30 + 5 + 160 = 195.
std::vector<uint8_t> RaceLink::Encode() const {
    std::vector<uint8_t> out;
    Put(out, magic, sizeof magic);
    Put(out, version);
    Put(out, level);
    // The length has one byte, so a name may have 255 bytes at most.
    Put(out, static_cast<uint8_t>(character.size()));
    Put(out, character.data(), character.size());
    for (uint32_t word : generator) Put(out, word);
    Put(out, static_cast<uint16_t>(points.size()));
    for (const Point& point : points) {
        for (float value : {point.time, point.x, point.y, point.z}) Put(out, value);
    }
    return out;
}

std::optional<RaceLink> RaceLink::Decode(std::span<const uint8_t> bytes, std::string& error) {
    Reader in(bytes, error);
    // Checked before any field is read, so an oversized link is refused whole.
    if (bytes.size() > maxBytes) {
        in.Fail("the link holds " + std::to_string(bytes.size()) + " bytes, over " +
                    std::to_string(maxBytes),
                0);
        return std::nullopt;
    }
    std::string head;
    if (!in.GetBytes(sizeof magic, head, "the magic")) return std::nullopt;
    if (head != std::string(magic, sizeof magic)) {
        in.Fail("not a race link", 0);
        return std::nullopt;
    }
    uint8_t got = 0;
    if (!in.Get(got, "the version")) return std::nullopt;
    // The version comes before the fields whose layout it governs, so an unknown one stops here.
    if (got != version) {
        in.Fail("version " + std::to_string(got) + " is not known", in.at() - 1);
        return std::nullopt;
    }
    RaceLink link;
    if (!in.Get(link.level, "the level")) return std::nullopt;
    // The reads move on before the check, so the message steps back by the field's size to name
    // its first byte: 4 for the level, 1 for the version, 2 for the count.
    if (link.level < 1 || link.level > maxLevel) {
        in.Fail(
            "level " + std::to_string(link.level) + " is outside 1 to " + std::to_string(maxLevel),
            in.at() - 4);
        return std::nullopt;
    }
    uint8_t length = 0;
    if (!in.Get(length, "the character's length")) return std::nullopt;
    // Kept before the name is read, since its length varies and a fault must point at its start.
    const size_t nameAt = in.at();
    if (!in.GetBytes(length, link.character, "the character")) return std::nullopt;
    // The name must match a listed one exactly, letter case included.
    if (std::find(Data::CharacterNames.begin(), Data::CharacterNames.end(), link.character) ==
        Data::CharacterNames.end()) {
        // Bytes that are no text are not shown: they could cut the message short.
        const bool text =
            link.character.size() <= 32 && std::all_of(link.character.begin(), link.character.end(),
                                                       [](char c) { return c >= ' ' && c <= '~'; });
        in.Fail(text ? "no character is called '" + link.character + "'"
                     : "no character has a name of " + std::to_string(length) + " bytes like this",
                nameAt);
        return std::nullopt;
    }
    for (uint32_t& word : link.generator) {
        if (!in.Get(word, "the generator")) return std::nullopt;
    }
    // An all-zero xorshift state draws zero for ever: no generator the game ever had.
    if (link.generator == std::array<uint32_t, 4>{}) {
        in.Fail("the generator's state is all zero", in.at() - 16);
        return std::nullopt;
    }
    uint16_t count = 0;
    if (!in.Get(count, "the checkpoint count")) return std::nullopt;
    // At least one point is needed, because the ghost reads the first and the last.
    if (count < 1 || count > maxPoints) {
        in.Fail(std::to_string(count) + " checkpoints, not 1 to " + std::to_string(maxPoints),
                in.at() - 2);
        return std::nullopt;
    }
    // A count that promises more than the link holds is refused before the loop: 100 points need
    // 1600 bytes.
    if (in.left() < size_t{count} * 16) {
        in.Fail(std::to_string(count) + " checkpoints cannot fit in the " +
                std::to_string(in.left()) + " bytes left");
        return std::nullopt;
    }
    for (uint16_t i = 0; i < count; ++i) {
        const size_t pointAt = in.at();
        Point point{};
        for (float* value : {&point.time, &point.x, &point.y, &point.z}) {
            if (!in.Get(*value, "a checkpoint")) return std::nullopt;
        }
        // A time must lie from 0 to 86,400 seconds. Finite comes first and turns away NaN, which
        // the comparison with zero would let pass.
        if (!Finite(point.time, 86'400) || point.time < 0) {
            in.Fail("checkpoint " + std::to_string(i) + " has no time within a day", pointAt);
            return std::nullopt;
        }
        // Equal times are refused too, as Of leaves none and the ghost divides by the gap between
        // two points.
        if (!link.points.empty() && point.time <= link.points.back().time) {
            in.Fail("checkpoint " + std::to_string(i) + " is not later than the one before",
                    pointAt);
            return std::nullopt;
        }
        if (!Finite(point.x, maxCoordinate) || !Finite(point.y, maxCoordinate) ||
            !Finite(point.z, maxCoordinate)) {
            in.Fail("checkpoint " + std::to_string(i) + " is at no place on the course", pointAt);
            return std::nullopt;
        }
        link.points.push_back(point);
    }
    // The link must end with its last point, so bytes added behind it make it invalid.
    if (in.left() != 0) {
        in.Fail(std::to_string(in.left()) + " bytes follow the last checkpoint");
        return std::nullopt;
    }
    return link;
}

RunRecord RaceLink::GhostRun() const {
    RunRecord run;
    run.generator = generator;
    uint32_t frame = 0;
    for (const Point& point : points) {
        // Frames here are just the points' order, while the time that places the ghost is the
        // point's own.
        run.checkpoints.push_back(
            {.frame = frame++, .x = point.x, .y = point.y, .z = point.z, .time = point.time});
    }
    // After the loop frame equals the number of points: three points have frames 0, 1 and 2, and
    // endFrame is 3.
    run.runs.push_back({.level = level,
                        .character = character,
                        .generator = generator,
                        .ended = true,
                        .endFrame = frame,
                        .won = true});
    return run;
}

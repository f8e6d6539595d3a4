/*
 * Packs a session's record into little-endian bytes and reads such bytes back, refusing those that
 * break its rules. Encode and Decode walk the same fields in the same order, so a change to one
 * needs the other, and fields that not every version holds are guarded by the format. Writer only
 * appends; Reader keeps the first fault and gives zeros after it, which lets Decode read on. Frame
 * times come before events, runs and checkpoints because the number of steps they add up to bounds
 * the frames in those. AddFrame and FrameCount keep and total the frame times.
 */
#include "record/RunRecord.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "data/Assists.h"

namespace {
constexpr std::string_view magic = "LCRUN";

// A float's bits as they are (Emscripten's C++ library has no std::bit_cast).
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Whatever the bits are, they come through, infinities and NaN included; the section readers test
// the values afterwards.
float FromBits(uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class Writer {
  public:
    void Bytes(std::span<const uint8_t> bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    void U8(uint8_t value) { out.push_back(value); }
    void U16(uint16_t value) { Little(value, 2); }
    void U32(uint32_t value) { Little(value, 4); }
    void I32(int32_t value) { Little(static_cast<uint32_t>(value), 4); }
    void I64(int64_t value) { Little(static_cast<uint64_t>(value), 8); }
    void F32(float value) { U32(Bits(value)); }

    std::vector<uint8_t> out;

  private:
    void Little(uint64_t value, int size) {
        // The lowest byte goes first, whatever the machine's own order: U16(0x0102) gives 02 01,
        // and I32(-1) gives four bytes of FF.
        for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

// Every read checks the bytes left first; the first fault is kept and every read after it
// gives zeros, so a decoder can read on and ask once.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Fail(const std::string& fault) {
        // at_ is where reading stands: the start of a field that ran short, or just past a value
        // that was read and then refused.
        if (error_.empty()) error_ = fault + " at byte " + std::to_string(at_);
        return false;
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    size_t left() const { return bytes_.size() - at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

    std::span<const uint8_t> Take(size_t size, const char* what) {
        if (failed()) return {};
        // Compared with what is left rather than as at_ + size, which could wrap; at_ thus never
        // passes the end and left() cannot go below 0.
        if (size > left()) {
            Fail(std::string("the record ends inside ") + what);
            return {};
        }
        std::span<const uint8_t> taken = bytes_.subspan(at_, size);
        at_ += size;
        return taken;
    }
    uint8_t U8(const char* what) { return static_cast<uint8_t>(Little(1, what)); }
    uint16_t U16(const char* what) { return static_cast<uint16_t>(Little(2, what)); }
    uint32_t U32(const char* what) { return static_cast<uint32_t>(Little(4, what)); }
    int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
    int64_t I64(const char* what) { return static_cast<int64_t>(Little(8, what)); }
    float F32(const char* what) { return FromBits(U32(what)); }

    // A count of entries of at least `entryBytes` each, within `limit` and the bytes left.
    uint32_t Count(const char* what, uint32_t limit, size_t entryBytes) {
        const uint32_t count = U32(what);
        if (failed()) return 0;
        if (count > limit) {
            Fail(std::to_string(count) + " " + what + " are over the limit of " +
                 std::to_string(limit));
            return 0;
        }
        // Checked before the caller reserves room, so a short file cannot ask for a huge
        // allocation: 100 events of at least 5 bytes need 500, and with 300 left the count is
        // refused. The entry size is a floor, and a count that passes can still run short later,
        // which Take reports.
        if (count * entryBytes > left()) {
            Fail(std::to_string(count) + " " + what + " cannot fit in the " +
                 std::to_string(left()) + " bytes left");
            return 0;
        }
        return count;
    }

  private:
    uint64_t Little(int size, const char* what) {
        uint64_t value = 0;
        std::span<const uint8_t> bytes = Take(static_cast<size_t>(size), what);
        // Widened to 64 bits before the shift, as the eighth byte moves up by 56. After a fault
        // the span is empty and the value 0.
        for (size_t i = 0; i < bytes.size(); ++i) value |= uint64_t{bytes[i]} << (8 * i);
        return value;
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    std::string error_;
};

bool Within(float value, float limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}

bool CanvasSize(int32_t width, int32_t height) {
    return width >= 1 && height >= 1 && width <= RunRecord::maxCanvas &&
           height <= RunRecord::maxCanvas;
}

std::string Frame(uint32_t frame) {
    return "frame " + std::to_string(frame);
}

void WriteGenerator(Writer& out, const RunRecord::GeneratorState& state) {
    for (uint32_t word : state) out.U32(word);
}

RunRecord::GeneratorState ReadGenerator(Reader& in) {
    RunRecord::GeneratorState state{};
    for (uint32_t& word : state) word = in.U32("the generator's state");
    return state;
}

// Encode and ReadEvents both ask this and HasPosition which fields follow an event's kind, so that
// the two agree: a Down takes 14 bytes, an Up 6, a Hide 5.
bool HasFinger(RunRecord::Event::Kind kind) {
    using Kind = RunRecord::Event::Kind;
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
}

bool HasPosition(RunRecord::Event::Kind kind) {
    using Kind = RunRecord::Event::Kind;
    return kind == Kind::Down || kind == Kind::Move;
}

// Each reader below reads one section and checks it against what came before it.
void ReadFrameTimes(Reader& in, RunRecord& record) {
    const uint32_t count = in.Count("stretches of frame times", RunRecord::maxFrames, 8);
    record.frameTimes.reserve(count);
    uint64_t frames = 0;
    for (uint32_t i = 0; i < count && !in.failed(); ++i) {
        RunRecord::FrameTimes times;
        times.count = in.U32("a stretch of frame times");
        times.frameTime = in.F32("a frame time");
        if (in.failed()) return;
        // A stretch must hold a step and a time from 0 to the limit; the time's test is written as
        // a negation so that NaN, which fails both comparisons, is refused. frames has 64 bits, so
        // adding a 32-bit count cannot wrap before the limit is checked.
        if (times.count == 0) {
            in.Fail("a stretch of frame times holds no step");
        } else if (!(times.frameTime >= 0 && times.frameTime <= RunRecord::maxFrameTime)) {
            in.Fail("a frame time of " + std::to_string(times.frameTime) +
                    " s is not within 0 and 1 s");
        } else if (frames + times.count > RunRecord::maxFrames) {
            in.Fail("the steps are over the limit of " + std::to_string(RunRecord::maxFrames));
        }
        frames += times.count;
        record.frameTimes.push_back(times);
    }
}

void ReadEvents(Reader& in, RunRecord& record, uint64_t frames) {
    using Kind = RunRecord::Event::Kind;
    // Five bytes, the frame and the kind, are the least an event takes.
    const uint32_t count = in.Count("events", RunRecord::maxEvents, 5);
    record.events.reserve(count);
    for (uint32_t i = 0; i < count && !in.failed(); ++i) {
        RunRecord::Event event;
        event.frame = in.U32("an event's frame");
        const uint8_t kind = in.U8("an event's kind");
        if (in.failed()) return;
        // Tested as a plain number before the cast, so no Kind outside the known ones reaches the
        // code below. An Assists event is accepted from version 3 on.
        if (kind > static_cast<uint8_t>(Kind::Assists) ||
            (kind == static_cast<uint8_t>(Kind::Assists) && record.format < 3)) {
            in.Fail("an event of unknown kind " + std::to_string(kind) + " for version " +
                    std::to_string(record.format));
            return;
        }
        event.kind = static_cast<Kind>(kind);
        // Several events may share a frame, but none may go back: ReplayFeed and Encode both stop
        // at the first event that lies ahead, and would hold back those after it.
        if (!record.events.empty() && event.frame < record.events.back().frame) {
            in.Fail("an event at " + Frame(event.frame) + " comes after one at " +
                    Frame(record.events.back().frame) + ": frames go backwards");
            return;
        }
        // Steps count from 0: with 900 steps, 899 is the last frame an event may name. Encode
        // leaves later ones out.
        if (event.frame >= frames) {
            in.Fail("an event at " + Frame(event.frame) + " is past the last step, " +
                    std::to_string(frames));
            return;
        }
        if (HasFinger(event.kind)) {
            event.finger = in.U8("an event's finger");
            if (event.finger >= RunRecord::maxFingers) {
                in.Fail("finger " + std::to_string(event.finger) + " at " + Frame(event.frame) +
                        " is not one of the " + std::to_string(RunRecord::maxFingers));
            }
        }
        if (HasPosition(event.kind)) {
            event.x = in.F32("a touch's position");
            event.y = in.F32("a touch's position");
            if (!in.failed() && (!Within(event.x, RunRecord::maxCoordinate) ||
                                 !Within(event.y, RunRecord::maxCoordinate))) {
                in.Fail("a touch at " + Frame(event.frame) + " is not within 1,000,000 pixels");
            }
        }
        if (event.kind == Kind::Canvas) {
            event.width = in.I32("a canvas size");
            event.height = in.I32("a canvas size");
            if (!in.failed() && !CanvasSize(event.width, event.height)) {
                in.Fail("a canvas of " + std::to_string(event.width) + " x " +
                        std::to_string(event.height) + " at " + Frame(event.frame));
            }
        }
        if (event.kind == Kind::Assists) {
            const uint8_t help = in.U8("the steering help");
            // The byte is kept apart from the flag, for a 2 would turn into a plain false and go
            // unnoticed; 0 and 1 are accepted.
            event.steeringHelp = help == 1;
            event.sensitivity = in.F32("the steering sensitivity");
            if (!in.failed() && help > 1) {
                in.Fail("steering help of " + std::to_string(help) + " at " + Frame(event.frame));
            } else if (!in.failed() && !(event.sensitivity >= Assists::minSensitivity &&
                                         event.sensitivity <= Assists::maxSensitivity)) {
                in.Fail("a steering sensitivity of " + std::to_string(event.sensitivity) + " at " +
                        Frame(event.frame));
            }
        }
        // An event that was just refused is added too, but the loop then ends and Decode drops the
        // whole record.
        record.events.push_back(event);
    }
}

void ReadRuns(Reader& in, RunRecord& record, uint64_t frames) {
    // 40 bytes is a floor, not the exact size: the name varies in length, and version 2 adds three
    // numbers.
    const uint32_t count = in.Count("runs", RunRecord::maxRuns, 40);
    record.runs.reserve(count);
    for (uint32_t i = 0; i < count && !in.failed(); ++i) {
        RunRecord::Run run;
        run.startFrame = in.U32("a run's start");
        run.startTime = in.F32("a run's start");
        run.level = in.I32("a run's level");
        const uint16_t nameBytes = in.U16("a run's character");
        // The name's length is checked before its bytes are taken, so the fault tells of the limit
        // and not of a record cut short.
        if (nameBytes > RunRecord::maxNameBytes) {
            in.Fail("a character's name of " + std::to_string(nameBytes) +
                    " bytes is over the limit of " + std::to_string(RunRecord::maxNameBytes));
            return;
        }
        std::span<const uint8_t> name = in.Take(nameBytes, "a run's character");
        run.character.assign(name.begin(), name.end());
        run.generator = ReadGenerator(in);
        const uint8_t flags = in.U8("a run's end");
        run.endFrame = in.U32("a run's end");
        run.payout = in.I64("a run's payout");
        // A version 1 run ends at the payout; reading these would eat into whatever follows it.
        if (record.format >= 2) {
            run.score = in.I32("a run's score");
            run.hits = in.I32("a run's hits");
            run.diamondsPicked = in.I32("a run's diamonds picked");
        }
        if (in.failed()) return;
        // Bit 0 tells that the run ended, bit 1 that it was won. Of the four values 2 is refused,
        // a win without an end, which leaves 0, 1 and 3.
        run.ended = (flags & 1) != 0;
        run.won = (flags & 2) != 0;
        const std::string at = "the run at " + Frame(run.startFrame);
        if (flags > 3 || (run.won && !run.ended)) {
            in.Fail(at + " has end flags " + std::to_string(flags));
        } else if (!(run.startTime >= 0 && std::isfinite(run.startTime))) {
            in.Fail(at + " starts at a clock of " + std::to_string(run.startTime));
        } else if (run.level < 1) {
            in.Fail(at + " plays level " + std::to_string(run.level));
        } else if (run.startFrame >= frames) {
            in.Fail(at + " starts past the last step, " + std::to_string(frames));
        } else if (!record.runs.empty() && !record.runs.back().ended) {
            // Only the last run may be without an end, so the runs follow one another with no
            // overlap.
            in.Fail(at + " starts before the run at " + Frame(record.runs.back().startFrame) +
                    " ended");
        } else if (!record.runs.empty() && run.startFrame <= record.runs.back().endFrame) {
            // Strictly after: when a run ends at frame 900, the next can start at 901 at the
            // earliest.
            in.Fail(at + " starts before the one before it ended, at " +
                    Frame(record.runs.back().endFrame) + ": frames go backwards");
        } else if (run.ended && (run.endFrame < run.startFrame || run.endFrame >= frames)) {
            in.Fail(at + " ends at " + Frame(run.endFrame) + ", outside its steps");
        } else if (!run.ended && run.endFrame != 0) {
            // An unended run must leave its end, payout and results at zero, so that no half-told
            // result can be taken for a real one.
            in.Fail(at + " has not ended, yet names an end at " + Frame(run.endFrame));
        } else if (run.payout < 0 || (!run.ended && run.payout != 0)) {
            in.Fail(at + " pays " + std::to_string(run.payout));
        } else if (run.score < 0 || run.hits < 0 || run.diamondsPicked < 0 ||
                   (!run.ended && (run.score || run.hits || run.diamondsPicked))) {
            in.Fail(at + " ends with a score, hits or diamonds below 0, or before it ended");
        }
        record.runs.push_back(std::move(run));
    }
}

// A checkpoint at least every interval steps: the first within the first interval, each within
// an interval of the one before, the last within an interval of the last step.
void ReadCheckpoints(Reader& in, RunRecord& record, uint64_t frames) {
    const uint32_t interval = record.checkpointInterval;
    // The first frame too far from the last checkpoint (or the start) for the next one.
    uint64_t due = interval;
    // 32 bytes is the exact size here: the frame takes 4, place and time 16, the score 4, the
    // diamonds 8.
    const uint32_t count = in.Count("checkpoints", RunRecord::maxFrames, 32);
    record.checkpoints.reserve(count);
    for (uint32_t i = 0; i < count && !in.failed(); ++i) {
        RunRecord::Checkpoint point;
        point.frame = in.U32("a checkpoint's frame");
        point.x = in.F32("a checkpoint's position");
        point.y = in.F32("a checkpoint's position");
        point.z = in.F32("a checkpoint's position");
        point.time = in.F32("a checkpoint's time");
        point.score = in.I32("a checkpoint's score");
        point.diamonds = in.I64("a checkpoint's diamonds");
        if (in.failed()) return;
        const std::string at = "the checkpoint at " + Frame(point.frame);
        if (!record.checkpoints.empty() && point.frame <= record.checkpoints.back().frame) {
            in.Fail(at + " comes after one at " + Frame(record.checkpoints.back().frame) +
                    ": frames go backwards");
        } else if (point.frame >= frames) {
            in.Fail(at + " is past the last step, " + std::to_string(frames));
        } else if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
            in.Fail(at + " puts the runner at no number");
        } else if (!(point.time >= 0 && std::isfinite(point.time))) {
            in.Fail(at + " has a clock of " + std::to_string(point.time));
        } else if (point.score < 0 || point.diamonds < 0) {
            in.Fail(at + " holds a score or diamonds below 0");
        } else if (point.frame >= due) {
            in.Fail(at + " is more than " + std::to_string(interval) +
                    " steps after the one before it or the start");
        }
        // With an interval of 10, due starts at 10; a checkpoint at frame 9 moves it to 20, so the
        // next may lie at 19 but not at 20.
        due = point.frame + interval + 1;
        record.checkpoints.push_back(point);
    }
    // So the steps, and the work of a replay, are bounded by the checkpoints' bytes.
    if (!in.failed() && frames >= due) {
        // The same bound for the tail: after a checkpoint at 19 due is 30, and a record of 29
        // steps passes where one of 30 does not.
        in.Fail("the record's " + std::to_string(frames) + " steps go on more than " +
                std::to_string(interval) + " steps past its last checkpoint or the start");
    }
}
}  // namespace

uint64_t RunRecord::FrameCount() const {
    uint64_t frames = 0;
    for (const FrameTimes& times : frameTimes) frames += times.count;
    return frames;
}

void RunRecord::AddFrame(float frameTime) {
    // Equal neighbours share a stretch: 600 steps of one frame time take 8 bytes once encoded. The
    // bits are compared, not the values, so 0 and -0 stay apart and a replay gets back exactly the
    // times that were added.
    if (!frameTimes.empty() && Bits(frameTimes.back().frameTime) == Bits(frameTime)) {
        ++frameTimes.back().count;
    } else {
        frameTimes.push_back({1, frameTime});
    }
}

std::vector<uint8_t> RunRecord::Encode() const {
    Writer out;
    out.Bytes({reinterpret_cast<const uint8_t*>(magic.data()), magic.size()});
    // Written early because Decode needs it to tell which events and run fields to expect.
    out.U16(format);
    out.U8(static_cast<uint8_t>(build));
    out.U32(seed);
    WriteGenerator(out, generator);
    out.I32(canvasWidth);
    out.I32(canvasHeight);
    out.U32(checkpointInterval);
    out.U32(static_cast<uint32_t>(save.size()));
    out.Bytes(save);
    out.U32(static_cast<uint32_t>(frameTimes.size()));
    for (const FrameTimes& times : frameTimes) {
        out.U32(times.count);
        out.F32(times.frameTime);
    }
    // Events heard after the last step belong to a step the record does not hold yet: they are
    // left out, and written with that step once it is.
    const uint64_t frames = FrameCount();
    // Counting stops at the first later event, which relies on the events being in frame order, as
    // the Recorder appends them. With 10 steps held, an event for frame 10 waits.
    uint32_t heard = 0;
    while (heard < events.size() && events[heard].frame < frames) ++heard;
    out.U32(heard);
    for (uint32_t i = 0; i < heard; ++i) {
        const Event& event = events[i];
        out.U32(event.frame);
        out.U8(static_cast<uint8_t>(event.kind));
        if (HasFinger(event.kind)) out.U8(event.finger);
        if (HasPosition(event.kind)) {
            out.F32(event.x);
            out.F32(event.y);
        }
        if (event.kind == Event::Kind::Canvas) {
            out.I32(event.width);
            out.I32(event.height);
        }
        if (event.kind == Event::Kind::Assists) {
            out.U8(event.steeringHelp ? 1 : 0);
            out.F32(event.sensitivity);
        }
    }
    out.U32(static_cast<uint32_t>(runs.size()));
    for (const Run& run : runs) {
        out.U32(run.startFrame);
        out.F32(run.startTime);
        out.I32(run.level);
        out.U16(static_cast<uint16_t>(run.character.size()));
        out.Bytes({reinterpret_cast<const uint8_t*>(run.character.data()), run.character.size()});
        WriteGenerator(out, run.generator);
        // The bits ReadRuns takes apart again: 0 for a run in play, 1 for one lost, 3 for one won.
        out.U8(static_cast<uint8_t>((run.ended ? 1 : 0) | (run.won ? 2 : 0)));
        out.U32(run.endFrame);
        out.I64(run.payout);
        // This depends on the record's own format, not on the newest version, so a record read as
        // version 1 is written as version 1 again.
        if (format >= 2) {
            out.I32(run.score);
            out.I32(run.hits);
            out.I32(run.diamondsPicked);
        }
    }
    out.U32(static_cast<uint32_t>(checkpoints.size()));
    for (const Checkpoint& point : checkpoints) {
        out.U32(point.frame);
        out.F32(point.x);
        out.F32(point.y);
        out.F32(point.z);
        out.F32(point.time);
        out.I32(point.score);
        out.I64(point.diamonds);
    }
    // A member of a local is copied on return unless it is moved; the writer is done with its
    // buffer here.
    return std::move(out.out);
}

std::optional<RunRecord> RunRecord::Decode(std::span<const uint8_t> bytes, std::string& error) {
    // Asked before a byte is read, so the size limit bounds all the work below.
    if (bytes.size() > maxBytes) {
        error = "the record's " + std::to_string(bytes.size()) + " bytes are over the limit of " +
                std::to_string(maxBytes);
        return std::nullopt;
    }
    Reader in(bytes);
    RunRecord record;
    std::span<const uint8_t> head = in.Take(magic.size(), "its header");
    // After a fault head is empty and may point nowhere, so failed() must be asked before memcmp.
    if (!in.failed() && std::memcmp(head.data(), magic.data(), magic.size()) != 0) {
        in.Fail("this is no run record (it does not begin with LCRUN)");
    }
    const uint16_t format = in.U16("its version");
    record.format = format;
    if (!in.failed() && (format < 1 || format > version)) {
        in.Fail("the record is of version " + std::to_string(format) +
                ", this game reads versions 1 to " + std::to_string(version));
    }
    const uint8_t build = in.U8("the build");
    if (!in.failed() && build > static_cast<uint8_t>(Build::Browser)) {
        in.Fail("a build of unknown kind " + std::to_string(build));
    }
    record.build = static_cast<Build>(build);
    record.seed = in.U32("the seed");
    record.generator = ReadGenerator(in);
    record.canvasWidth = in.I32("the canvas size");
    record.canvasHeight = in.I32("the canvas size");
    if (!in.failed() && !CanvasSize(record.canvasWidth, record.canvasHeight)) {
        in.Fail("a canvas of " + std::to_string(record.canvasWidth) + " x " +
                std::to_string(record.canvasHeight));
    }
    // ReadCheckpoints ties the number of steps to this interval, so without an upper limit a few
    // checkpoints could stand for a very long record.
    record.checkpointInterval = in.U32("the checkpoints' interval");
    if (!in.failed() &&
        (record.checkpointInterval < 1 || record.checkpointInterval > maxCheckpointInterval)) {
        in.Fail("a checkpoint every " + std::to_string(record.checkpointInterval) + " steps");
    }
    // A length of 0 passes: such a record can be decoded, though StartingSave then refuses it.
    const uint32_t saveBytes = in.Count("bytes of the save", maxSaveBytes, 1);
    std::span<const uint8_t> save = in.Take(saveBytes, "the save");
    record.save.assign(save.begin(), save.end());
    if (!in.failed()) ReadFrameTimes(in, record);
    const uint64_t frames = record.FrameCount();
    if (!in.failed()) ReadEvents(in, record, frames);
    if (!in.failed()) ReadRuns(in, record, frames);
    if (!in.failed()) ReadCheckpoints(in, record, frames);
    // The bytes must end with the last checkpoint; what follows it is refused, not skipped.
    if (!in.failed() && !in.AtEnd()) {
        in.Fail(std::to_string(in.left()) + " bytes after the last checkpoint");
    }
    if (in.failed()) {
        error = in.error();
        return std::nullopt;
    }
    return record;
}

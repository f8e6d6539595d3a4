#pragma once
// A played session written down so that it plays again exactly: what the game started from,
// every step's real frame time, every raw finger event and hide or show in the step it reached
// the game, the canvas size, the runs (each level played) and checkpoints of the game's state.
// docs/run-records.md gives the byte layout and the limits.
//
// The reader is built for hostile input like the save's: every count is checked against the
// limits and against the bytes left before anything is allocated for it, and every fault comes
// back as an error naming it and where it is, never as a crash or an exception. It needs nothing
// but the standard library, so the fuzzer builds it alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct RunRecord {
    // Version 2 adds each run's score, hits and diamonds picked, version 3 the assists event;
    // versions 1 and 2 are still read. A record without assists is written in version 2, as
    // before assists were.
    static constexpr uint16_t version = 3;
    static constexpr uint16_t withoutAssists = 2;

    // Limits: a record beyond any of them is refused, unread.
    static constexpr size_t maxBytes = 64 << 20;
    // Nine days of steps at 60 a second.
    static constexpr uint32_t maxFrames = 50'000'000;
    static constexpr uint32_t maxEvents = 10'000'000;
    static constexpr uint32_t maxRuns = 1'000'000;
    static constexpr uint32_t maxSaveBytes = 1 << 20;
    static constexpr uint32_t maxNameBytes = 256;
    static constexpr int32_t maxCanvas = 16384;
    static constexpr int maxFingers = 16;
    // As a touch script's: far off any screen, yet two apart still subtract to a number.
    static constexpr float maxCoordinate = 1'000'000;
    // A host never hands a step more (a window's stall counts at most a third of a second).
    static constexpr float maxFrameTime = 1;
    // The recorder's own: more steps to a checkpoint would let a small record declare a long
    // replay.
    static constexpr uint32_t maxCheckpointInterval = 10;

    // The shared generator's four words.
    using GeneratorState = std::array<uint32_t, 4>;

    // Steps `count` long, each of `frameTime` real seconds.
    struct FrameTimes {
        uint32_t count = 0;
        float frameTime = 0;
        bool operator==(const FrameTimes&) const = default;
    };

    // Reaches the game before step `frame`'s touches are read, in the order listed.
    struct Event {
        enum class Kind : uint8_t { Down, Move, Up, Cancel, Hide, Show, Canvas, Assists };
        uint32_t frame = 0;
        Kind kind = Kind::Down;
        // Down, Move, Up, Cancel.
        uint8_t finger = 0;
        // Down and Move: canvas pixels, origin bottom-left.
        float x = 0;
        float y = 0;
        // Canvas: its new size in pixels.
        int32_t width = 0;
        int32_t height = 0;
        // Assists (version 3): the assists in play from this step on.
        bool steeringHelp = false;
        float sensitivity = 1;
        bool operator==(const Event&) const = default;
    };

    // A level played, from the step whose touch started the run.
    struct Run {
        uint32_t startFrame = 0;
        // The game's clock (Time::time) after that step.
        float startTime = 0;
        int32_t level = 0;
        std::string character;
        GeneratorState generator{};
        // Set once the run has ended: the step its result screen came up in.
        bool ended = false;
        uint32_t endFrame = 0;
        bool won = false;
        int64_t payout = 0;
        // Once ended (from version 2): the score before any multiplying, the hits that slowed
        // the runner, the diamonds picked up.
        int32_t score = 0;
        int32_t hits = 0;
        int32_t diamondsPicked = 0;
        bool operator==(const Run&) const = default;
    };

    // The game after step `frame`: the runner's place, the game's clock, the run's score and
    // the diamonds held.
    struct Checkpoint {
        uint32_t frame = 0;
        float x = 0;
        float y = 0;
        float z = 0;
        float time = 0;
        int32_t score = 0;
        int64_t diamonds = 0;
        bool operator==(const Checkpoint&) const = default;
    };

    // The build that played it. The desktop's and the browser's maths libraries round some
    // sines, tangents and arcs differently in the last bit, so a record of the one may part
    // from a replay on the other (docs/run-records.md).
    enum class Build : uint8_t { Desktop, Browser };
    Build build = Build::Desktop;
    // The version it is written in: a record read from version 1 writes back as it was, and
    // its runs hold no score, hits or diamonds picked; one that holds an assists event is of
    // version 3 (the recorder raises it with the first).
    uint16_t format = withoutAssists;
    // The course's seed and the generator's words after seeding, as the session started.
    uint32_t seed = 0;
    GeneratorState generator{};
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    // A checkpoint every this many steps (the last step of each such stretch).
    uint32_t checkpointInterval = 10;
    // The player record the session started from, as the save file holds it.
    std::vector<uint8_t> save;
    std::vector<FrameTimes> frameTimes;
    std::vector<Event> events;
    std::vector<Run> runs;
    std::vector<Checkpoint> checkpoints;

    // The steps the frame times cover.
    uint64_t FrameCount() const;
    // Adds one step, joining it to the last stretch when its time is the same to the bit.
    void AddFrame(float frameTime);

    // Leaves out the events heard after the last step (a record asked for between an event and
    // the next step), which reach the game before a step the record does not hold.
    std::vector<uint8_t> Encode() const;
    // On failure `error` names the fault and the byte it is at.
    static std::optional<RunRecord> Decode(std::span<const uint8_t> bytes, std::string& error);

    bool operator==(const RunRecord&) const = default;
};

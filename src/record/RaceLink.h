#pragma once
// What a link to race a won run carries: the level, the character, the shared generator's
// state as the level was laid (so the receiver lays the same course), and the run's path as
// checkpoints (time from the run's start and place) for its ghost. Small on purpose: it goes
// into an address, compressed by the page. The reader is built for hostile input, as the run
// record's is: the first fault ends it with a message naming it and the byte it is at.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "record/RunRecord.h"

struct RaceLink {
    // Beyond this the run's checkpoints are thinned, evenly, keeping the last.
    static constexpr size_t maxPoints = 256;
    static constexpr size_t maxBytes = 16 << 10;
    static constexpr int32_t maxLevel = 1'000'000;

    struct Point {
        float time = 0;
        float x = 0;
        float y = 0;
        float z = 0;
        bool operator==(const Point&) const = default;
    };

    int32_t level = 1;
    std::string character;
    std::array<uint32_t, 4> generator{};
    std::vector<Point> points;

    // The link of the last run of `session`, when it was won; `generatorAtBuild` is the shared
    // generator's state as that run's level was laid.
    static std::optional<RaceLink> Of(const RunRecord& session,
                                      const std::array<uint32_t, 4>& generatorAtBuild);
    std::vector<uint8_t> Encode() const;
    static std::optional<RaceLink> Decode(std::span<const uint8_t> bytes, std::string& error);

    // The run as a ghost follows it: one won run of the level, its checkpoints.
    RunRecord GhostRun() const;

    bool operator==(const RaceLink&) const = default;
};

#pragma once
// What one played level came to, as `lanechase play` prints it: one JSON object a line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelRecord {
    int32_t level = 0;
    bool won = false;
    // The run's score before any multiplying.
    int32_t score = 0;
    // In tenths, as the label at the catch shows it (85 for x8.5); none for a lost run.
    std::optional<int32_t> winFactor;
    // As the win or lose screen shows it.
    int64_t diamondsPaid = 0;
    // From the touch that started the run to the frame the win or lose screen came up.
    long frames = 0;
    // Hits that slowed the runner down.
    int obstaclesHit = 0;
    int diamondsPicked = 0;
    // The shape the run started in, then the one taken at each gate.
    std::vector<std::string> shapes;

    std::string ToJson() const;
};

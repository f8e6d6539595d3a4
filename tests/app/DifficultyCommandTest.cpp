// `lanechase difficulty` run as a program, small: one table row a hand and one cell a level,
// each cell a win rate over the seeds and the mean hits, and the player's save left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Program.h"

namespace {
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(DifficultyCommand, PrintsAWinRateAndMeanHitsForEachHandAndLevel) {
    char pattern[] = "/tmp/lanechase-difficulty-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path data = folder / "data";
    const ProgramRun run = RunProgram(
        "difficulty --seeds 2 --levels 3,1 --hands relaxed,perfect --jobs 3 --data-dir " +
            data.string(),
        (folder / "errors.txt").string(), "timeout 600");
    EXPECT_FALSE(std::filesystem::exists(data)) << "games from a save in memory only";
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 6u) << run.output;
    EXPECT_NE(lines[0].find("2 seeds (1 to 2)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2], "| hand | L3 | L1 |");
    EXPECT_EQ(lines[3], "|---|---|---|");
    // With two seeds a level is won by none, one or both.
    const std::regex cell(" (0|50|100)% [0-9]+\\.[0-9]{2} ");
    for (const auto& [line, hand] :
         {std::pair{lines[4], "| relaxed ("}, {lines[5], "| perfect ("}}) {
        EXPECT_TRUE(line.starts_with(hand)) << line;
        const std::string cells = line.substr(line.find(") |") + 3);
        int count = 0;
        for (auto it = std::sregex_iterator(cells.begin(), cells.end(), cell);
             it != std::sregex_iterator(); ++it) {
            ++count;
        }
        EXPECT_EQ(count, 2) << line;
    }
}
}  // namespace

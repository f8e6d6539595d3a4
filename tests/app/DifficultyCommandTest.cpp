// `lanechase difficulty` run as a program, small: one table row a hand and one cell a level,
// each cell a win rate over the seeds and the mean hits, and the player's save left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(DifficultyCommand, PrintsAWinRateAndMeanHitsForEachHandAndLevel) {
    const TestSupport::TemporaryFolder temporary;
    const std::filesystem::path& folder = temporary.path();
    const std::filesystem::path data = folder / "data";
    const ProgramRun run = RunProgram(
        "difficulty --seeds 2 --levels 3,1 --hands relaxed,perfect --jobs 3 --data-dir " +
            data.string(),
        (folder / "errors.txt").string(), "timeout 600");
    EXPECT_FALSE(std::filesystem::exists(data)) << "games from a save in memory only";
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 6u) << run.output;
    EXPECT_NE(lines[0].find("2 seeds (1 to 2)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2], "| hand | L3 | L1 |");
    EXPECT_EQ(lines[3], "|---|---|---|");
    // With two seeds a level is won by none, one or both: each cell is " W% H.HH " between bars.
    const auto cellsOf = [](const std::string& cells) {
        std::vector<std::string> found;
        for (size_t from = 0, bar; (bar = cells.find('|', from)) != std::string::npos;
             from = bar + 1) {
            found.push_back(cells.substr(from, bar - from));
        }
        return found;
    };
    const auto wellFormed = [](const std::string& cell) {
        for (const char* won : {" 0% ", " 50% ", " 100% "}) {
            if (!cell.starts_with(won)) continue;
            const std::string hits = cell.substr(std::string(won).size());
            const size_t dot = hits.find('.');
            return dot != std::string::npos && dot > 0 && hits.size() == dot + 4 &&
                   hits.back() == ' ' && hits.find_first_not_of("0123456789.") == hits.size() - 1;
        }
        return false;
    };
    for (const auto& [line, hand] :
         {std::pair{lines[4], "| relaxed ("}, {lines[5], "| perfect ("}}) {
        EXPECT_TRUE(line.starts_with(hand)) << line;
        const std::vector<std::string> cells = cellsOf(line.substr(line.find(") |") + 3));
        ASSERT_EQ(cells.size(), 2u) << line;
        for (const std::string& cell : cells) EXPECT_TRUE(wellFormed(cell)) << "'" << cell << "'";
    }
}

TEST(DifficultyCommand, PlaysWithTheAssistsGiven) {
    const TestSupport::TemporaryFolder temporary;
    const std::filesystem::path& folder = temporary.path();
    const ProgramRun run = RunProgram(
        "difficulty --seeds 2 --levels 1,6 --hands perfect,relaxed --jobs 4 "
        "--assist help,sensitivity=0.75",
        (folder / "errors.txt").string(), "timeout 600");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 6u) << run.output;
    EXPECT_NE(lines[0].find("steering help on, sensitivity 0.75"), std::string::npos) << lines[0];
    // The autopilot with perfect aim wins every level with the assists on too.
    ASSERT_TRUE(lines[4].starts_with("| perfect (")) << lines[4];
    const std::string cells = lines[4].substr(lines[4].find(") |") + 3);
    EXPECT_TRUE(cells.starts_with(" 100% ")) << "level 1: " << cells;
    EXPECT_NE(cells.find("| 100% "), std::string::npos) << "level 6: " << cells;
}
}  // namespace

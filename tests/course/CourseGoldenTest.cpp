// The checked-in course dumps under golden/ are what the inspector prints now. A change that is
// meant to change courses regenerates them with scripts/golden; any other change must leave them.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "session/GameSession.h"
#include "tools/CourseInspector.h"

namespace {

// Builds each course named by a golden file again and compares its printed dump with the file line
// by line. The file's name holds the level and seed, which OptionsOf reads back into the
// inspector's options. Both texts go through Lines, so they are split by the same rule.
std::vector<std::string> Lines(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "level<L>-seed<S>.jsonl", the names scripts/golden writes.
std::optional<CourseInspector::Options> OptionsOf(std::string_view name) {
    const std::string_view head = "level", middle = "-seed", tail = ".jsonl";
    // For "level3-seed42.jsonl" the cut leaves "3-seed42", which splits into level 3 and seed 42.
    if (!name.starts_with(head) || !name.ends_with(tail)) return std::nullopt;
    name = name.substr(head.size(), name.size() - head.size() - tail.size());
    const size_t split = name.find(middle);
    if (split == std::string_view::npos) return std::nullopt;
    CourseInspector::Options options;
    const std::string_view level = name.substr(0, split), seed = name.substr(split + middle.size());
    auto parsed = [](std::string_view text, auto& value) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text, so "3x", an empty part and a value too large for
        // its type are all refused.
        return ec == std::errc() && end == text.data() + text.size();
    };
    if (!parsed(level, options.level) || !parsed(seed, options.seed)) return std::nullopt;
    return options;
}

}  // namespace

TEST(CourseGolden, EveryDumpIsPrintedAgainLineForLine) {
    const std::filesystem::path folder = std::filesystem::path(LANECHASE_TEST_DATA) / "golden";
    int dumps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        const std::optional<CourseInspector::Options> options = OptionsOf(file);
        // Files with other names are passed over, so the folder may hold more than dumps.
        if (!options) continue;
        SCOPED_TRACE(file);
        ++dumps;
        std::ostringstream printed;
        // A new session for every dump, so that its level and seed alone decide the course and
        // nothing carries over from the one before.
        GameSession session(options->seed, GameSession::NewRecord(options->level));
        CourseInspector::Write(printed, *options, session.scene(), session.BuildHeadless());
        std::istringstream now(printed.str());
        std::ifstream golden(entry.path());
        const std::vector<std::string> expected = Lines(golden), actual = Lines(now);
        const size_t common = std::min(expected.size(), actual.size());
        for (size_t i = 0; i < common; ++i) {
            // Stops at the first difference, as one changed piece can shift everything after it.
            // This ends the whole test, so later dumps are not compared. Lines are reported
            // counting from 1.
            ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i + 1;
        }
        // Catches a dump that merely breaks off early or runs on, which the loop over the common
        // lines cannot see.
        EXPECT_EQ(actual.size(), expected.size());
    }
    // Without this an empty folder, or names that no longer parse, would pass with nothing
    // compared.
    EXPECT_GE(dumps, 5) << "the golden dumps are missing from " << folder;
}

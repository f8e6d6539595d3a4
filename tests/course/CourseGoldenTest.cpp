// The checked-in course dumps under golden/ are what the inspector prints now. A change that is
// meant to change courses regenerates them with scripts/golden; any other change must leave them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "course/CourseInspector.h"
#include "platform/core/Scene.h"

namespace {

std::vector<std::string> Lines(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(CourseGolden, EveryDumpIsPrintedAgainLineForLine) {
    const std::filesystem::path folder = std::filesystem::path(LANECHASE_TEST_DATA) / "golden";
    const std::regex name(R"(level(\d+)-seed(\d+)\.jsonl)");
    int dumps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        std::smatch match;
        if (!std::regex_match(file, match, name)) continue;
        SCOPED_TRACE(file);
        ++dumps;
        CourseInspector::Options options;
        options.level = std::stoi(match[1]);
        options.seed = static_cast<uint32_t>(std::stoul(match[2]));
        std::ostringstream printed;
        CourseInspector::Write(printed, options,
                               [](Scene& scene) { Content::BuildGameScene(scene); });
        std::istringstream now(printed.str());
        std::ifstream golden(entry.path());
        const std::vector<std::string> expected = Lines(golden), actual = Lines(now);
        const size_t common = std::min(expected.size(), actual.size());
        for (size_t i = 0; i < common; ++i) {
            ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i + 1;
        }
        EXPECT_EQ(actual.size(), expected.size());
    }
    EXPECT_GE(dumps, 5) << "the golden dumps are missing from " << folder;
}

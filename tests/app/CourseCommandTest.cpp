// `lanechase course --png` run as a program: a picture of the course, the same for the same
// level and seed, another for another seed, and nothing printed beside it.
#include <gtest/gtest.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>
#include <string>

#include "support/Program.h"
#include "support/TemporaryFolder.h"

TEST(CourseCommand, DrawsTheLevelIntoAPngTheSameForTheSameSeed) {
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
    const auto draw = [&](const std::string& options, const std::string& file) {
        const ProgramRun run =
            RunProgram("course " + options + " --png " + (folder / file).string() + " --data-dir " +
                           (folder / "data").string(),
                       (folder / "errors.txt").string());
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "");
        return ReadWhole(folder / file);
    };
    const std::string first = draw("--level 5 --seed 42", "first.png");
    EXPECT_EQ(draw("--level 5 --seed 42", "again.png"), first);
    EXPECT_NE(draw("--level 5 --seed 43", "other.png"), first);
    // The tool keeps the record in memory: it makes no data folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(first.data()),
                              static_cast<int>(first.size()), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // Long and narrow, cut into columns side by side: wider than tall.
    EXPECT_GT(width, height);
    // The road's grey makes up a good part of it.
    int road = 0;
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = pixels + i * 3;
        road += p[0] == 222 && p[1] == 225 && p[2] == 233;
    }
    stbi_image_free(pixels);
    EXPECT_GT(road, width * height / 20);
}

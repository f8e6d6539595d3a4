// `lanechase icon` run as a program: a square PNG of the size asked, a maskable one filled to its
// corners and a plain one rounded, and a clear message with status 2 for bad options.
#include <gtest/gtest.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>
#include <string>

#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {
class IconCommand : public ::testing::Test {
  protected:
    ProgramRun Run(const std::string& options) const {
        return RunProgram("icon " + options, (folder / "errors.txt").string());
    }

    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.path();
    const std::string out = (folder / "icon.png").string();
};
}  // namespace

TEST_F(IconCommand, PaintsASquareOfTheSizeAskedFilledToTheCornersWhenMaskable) {
    struct Case {
        const char* options;
        int size;
        // The top-left pixel's alpha: a launcher's mask cuts a maskable icon, nothing else does.
        bool cornerOpaque;
    };
    const Case cases[] = {
        {"", 512, false},
        {"--size 192", 192, false},
        {"--size 192 --maskable", 192, true},
        {"--maskable --size 16", 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun outcome = Run(std::string(c.options) + " --out " + out);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(out.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, c.size);
        EXPECT_EQ(height, c.size);
        EXPECT_EQ(pixels[3] == 255, c.cornerOpaque);
        // The middle is the face, opaque in both.
        const size_t middle = (static_cast<size_t>(c.size / 2) * c.size + c.size / 2) * 4;
        EXPECT_EQ(pixels[middle + 3], 255);
        stbi_image_free(pixels);
        std::filesystem::remove(out);
    }
}

TEST_F(IconCommand, BadCommandLinesSayWhatIsWrongWithStatusTwo) {
    struct Case {
        std::string options;
        const char* says;
    };
    const Case cases[] = {
        {"", "--out FILE.png is needed"},
        {"--out " + out + " --size 15", "--size takes a whole number from 16 to 1024, not '15'"},
        {"--out " + out + " --size 2048", "not '2048'"},
        {"--out " + out + " --size big", "not 'big'"},
        {"--out " + out + " --maskable --maskable", "--maskable is given twice"},
        {"--out " + out + " --round", "unknown option '--round'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun outcome = Run(c.options);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        EXPECT_NE(outcome.errors.find("usage: lanechase icon"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(Run("--out " + (folder / "no" / "icon.png").string()).status, 1);
}

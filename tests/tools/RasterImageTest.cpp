// The software rasteriser: each shape covers the pixels whose centres lie inside it and none
// beyond, the clip holds, text lands in its box, and the PNG holds the picture.
#include <gtest/gtest.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "support/TemporaryFolder.h"
#include "tools/RasterImage.h"

namespace {
// Draws single shapes, text and a PNG on small paper-coloured images and reads the pixels back
// with At. The shape table runs through one parameterised test: a fresh 100 by 100 image goes to
// the case's draw function, then one pixel must be ink and one must still be paper. The remaining
// tests build their own images to cover NaN coordinates, text, PNG decoding and file errors.
constexpr Color32 paper{255, 255, 255}, ink{200, 30, 40};

// The coordinates are pixel indexes, so pixel (x, y) is judged by its centre at (x + 0.5, y +
// 0.5). Choosing the two pixels close to an edge makes a case strict.
struct ShapeCase {
    const char* name;
    std::function<void(RasterImage&)> draw;
    int insideX, insideY, outsideX, outsideY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase; otherwise a failure shows the parameter as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};
}  // namespace

TEST_P(Shapes, CoverTheirInsideOnly) {
    const ShapeCase& c = GetParam();
    RasterImage image(100, 100, paper);
    c.draw(image);
    EXPECT_EQ(image.At(c.insideX, c.insideY), ink);
    EXPECT_EQ(image.At(c.outsideX, c.outsideY), paper);
}

// The closing lambda turns each name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Each, Shapes,
    ::testing::Values(
        // Pixel 19's centre (19.5) is inside a box ending at 20; pixel 20's is not.
        ShapeCase{"Rect",
                  [](RasterImage& i) {
                      i.FillRect({10, 10, 20, 20}, ink);
                  },
                  19, 19, 20, 15},
        ShapeCase{"FrameBorder",
                  [](RasterImage& i) {
                      i.Frame({10, 10, 30, 30}, 2, ink);
                  },
                  11, 20, 12, 20},
        ShapeCase{"FrameHollow",
                  [](RasterImage& i) {
                      i.Frame({10, 10, 30, 30}, 2, ink);
                  },
                  28, 28, 20, 20},
        ShapeCase{"Circle",
                  [](RasterImage& i) {
                      // Pixel (50, 59) is about 9.51 from the centre, within the radius of 10;
                      // (57, 57) is 7.5 away on both axes, about 10.61.
                      i.FillCircle({50, 50}, 10, ink);
                  },
                  50, 59, 57, 57},
        ShapeCase{"Ring",
                  [](RasterImage& i) {
                      i.Ring({50, 50}, 10, 3, ink);
                  },
                  50, 58, 50, 54},
        ShapeCase{"Diamond",
                  [](RasterImage& i) {
                      // Pixel (50, 57) has offsets 0.5 and 7.5, which sum to exactly 8, so a
                      // centre on the edge must count as inside. For (54, 54) the sum is 9.
                      i.FillDiamond({50, 50}, 8, ink);
                  },
                  50, 57, 54, 54},
        ShapeCase{"Triangle",
                  [](RasterImage& i) {
                      i.FillTriangle({10, 10}, {30, 10}, {10, 30}, ink);
                  },
                  12, 20, 25, 25},
        ShapeCase{"LineSide",
                  [](RasterImage& i) {
                      // Width 4 reaches 2 to either side: row 51's centre is 1.5 from the line,
                      // row 53's is 3.5.
                      i.Line({10, 50}, {60, 50}, 4, ink);
                  },
                  35, 51, 35, 53},
        ShapeCase{"LineRoundEnd",
                  [](RasterImage& i) {
                      // Pixel 61's centre lies past the end at x = 60 but only about 1.58 from it,
                      // so the cap covers it.
                      i.Line({10, 50}, {60, 50}, 4, ink);
                  },
                  61, 50, 63, 50},
        // Far off the picture: only what crosses it is drawn, and quickly.
        ShapeCase{"HugeLine",
                  [](RasterImage& i) {
                      i.Line({-1e7f, 50}, {1e7f, 50}, 4, ink);
                  },
                  35, 50, 35, 53},
        ShapeCase{"ClippedRect",
                  [](RasterImage& i) {
                      i.Clip({0, 0, 20, 20});
                      i.FillRect({0, 0, 100, 100}, ink);
                  },
                  19, 19, 20, 20},
        ShapeCase{"ClipReleased",
                  [](RasterImage& i) {
                      i.Clip({0, 0, 20, 20});
                      i.ClipToPicture();
                      // This box lies wholly outside the earlier clip, so ink appears only if the
                      // clip was really lifted.
                      i.FillRect({40, 40, 60, 60}, ink);
                  },
                  45, 45, 39, 45}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterImage, ShapesThatAreNotNumbersDrawNothing) {
    RasterImage image(20, 20, paper);
    // Comparisons with NaN are false and converting it to an integer is undefined, so bounds must
    // be checked before they become pixel indexes.
    const float nan = std::nanf("");
    image.FillCircle({nan, 10}, 5, ink);
    image.FillRect({0, 0, nan, 20}, ink);
    image.Line({10, 10}, {nan, nan}, 3, ink);
    image.FillTriangle({0, 0}, {20, 0}, {nan, 20}, ink);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(image.At(x, y), paper) << x << ", " << y;
    }
}

TEST(RasterImage, TextLandsInItsBoxAndGrowsWithItsSize) {
    const FontAtlas font(FontAtlas::defaultFontPath, 32, 512);
    ASSERT_TRUE(font.ok());
    RasterImage image(120, 60, paper);
    const RasterImage::Box box{10, 10, 110, 40};
    image.Text(font, "Map 12", box, 20, ink, TextAlignment::MiddleLeft);
    int inked = 0, astray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Anything not exactly paper counts, so partly blended glyph edges are also held to
            // the box.
            if (image.At(x, y) == paper) continue;
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            ++(inside ? inked : astray);
        }
    }
    EXPECT_GT(inked, 60);
    EXPECT_EQ(astray, 0);
    // Width must scale linearly with size, so doubling 10 to 20 doubles it.
    EXPECT_FLOAT_EQ(RasterImage::TextWidth(font, "Map", 20),
                    2 * RasterImage::TextWidth(font, "Map", 10));
    EXPECT_GT(RasterImage::TextWidth(font, "LongHand", 10),
              RasterImage::TextWidth(font, "Fat", 10));
}

TEST(RasterImage, ThePngHoldsEveryPixel) {
    RasterImage image(40, 30, paper);
    image.FillCircle({20, 15}, 8, ink);
    // Three unequal channels expose a swapped colour order, and a band on the left only exposes a
    // mirrored row.
    image.FillRect({0, 0, 5, 30}, Color32(10, 200, 90));
    const std::vector<uint8_t> png = image.Png();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 30);
    int different = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The last argument of the load asks for three bytes per pixel, row by row: x = 2, y =
            // 1 starts at (40 + 2) * 3 = 126.
            const stbi_uc* p = pixels + (y * width + x) * 3;
            different += Color32(p[0], p[1], p[2]) != image.At(x, y);
        }
    }
    stbi_image_free(pixels);
    EXPECT_EQ(different, 0);
}

TEST(RasterImage, AFileThatCannotBeWrittenIsNamedAndNotMade) {
    TestSupport::TemporaryFolder temporary;
    const std::filesystem::path path = temporary.path() / "missing" / "map.png";
    std::string error;
    // The folder "missing" was never created, so opening the file has to fail.
    EXPECT_FALSE(RasterImage(8, 8, paper).WritePng(path.string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::filesystem::path good = temporary.path() / "map.png";
    EXPECT_TRUE(RasterImage(8, 8, paper).WritePng(good.string(), error)) << error;
    // A PNG signature alone takes 8 bytes, so a larger file holds something after it.
    EXPECT_GT(std::filesystem::file_size(good), 8u);
}

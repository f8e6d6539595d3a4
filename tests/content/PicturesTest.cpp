// The UI's painted pictures: the painter's shapes land where they are placed, and every sprite
// comes with a full picture in which the characters' portraits are told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Picture.h"
#include "data/Data.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"

namespace {
// Paints known shapes on small Picture canvases and reads single pixels back, then checks the
// sprites that Content::RegisterAll registers. Pixels come as one row-major byte array, red,
// green, blue, alpha, and At unpacks one of them for the checks. The sprite tests share a fixture
// that registers the content first, since Resources::Load finds sprites by path. Painting is put
// off until pixels are first asked for, so the last part compares two registrations whose sprites
// are read in opposite orders.
struct Rgba {
    int r, g, b, a;
};

// Rows are stored from the top and each pixel takes four bytes, so (32, 13) in a picture 64 wide
// starts at byte (13 * 64 + 32) * 4 = 3456. The width must be that of the picture the bytes came
// from, or the rows are cut in the wrong places.
Rgba At(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const size_t i = static_cast<size_t>(y * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

TEST(Picture, ShapesCoverWhereTheyArePlacedAndNothingElse) {
    const Color red(1, 0, 0);
    // The painter takes fractions of the picture's height, the probes are whole pixels: on the 64
    // by 64 canvas 0.5 is pixel 32. Each outside probe is chosen to catch a likely mistake in that
    // shape, not just any empty corner.
    struct Case {
        const char* name;
        std::function<void(Picture&)> paint;
        int insideX, insideY, outsideX, outsideY;
    };
    const std::vector<Case> cases{
        {"circle",
         [&](Picture& p) {
             p.Circle({0.5f, 0.5f}, 0.2f, red);
         },
         32, 32, 2, 2},
        {"ellipse",
         [&](Picture& p) {
             // Half-widths are 0.4 * 64 = 25.6 across and 6.4 down, so x = 56 is still inside
             // while y = 48, 16 below the middle, is not. Swapped radii would fail both probes.
             p.Ellipse({0.5f, 0.5f}, {0.4f, 0.1f}, red);
         },
         56, 32, 32, 48},
        {"ring",
         [&](Picture& p) {
             // A radius of 0.3 is 19.2 pixels, so the band passes through row 13, 19 above the
             // middle. The outside probe is the middle itself, which has to stay empty.
             p.Ring({0.5f, 0.5f}, 0.3f, 0.1f, red);
         },
         32, 13, 32, 32},
        {"round rect",
         [&](Picture& p) {
             // Pixel (7, 7) is inside the plain rectangle, which begins at 6.4, but beyond the
             // rounded corner: its centre is about 7.5 from the corner's circle centre at (12.8,
             // 12.8), whose radius is 6.4.
             p.RoundRect({0.1f, 0.1f}, {0.9f, 0.5f}, 0.1f, red);
         },
         32, 16, 7, 7},
        {"line",
         [&](Picture& p) {
             p.Line({0.1f, 0.9f}, {0.9f, 0.9f}, 0.1f, red);
         },
         32, 57, 32, 40},
        {"clockwise polygon",
         [&](Picture& p) {
             p.Polygon({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}, red);
         },
         32, 20, 8, 56},
        {"counter-clockwise polygon",
         [&](Picture& p) {
             // The same triangle with its corners listed in reverse: the fill must not depend on
             // the winding. The outside probe (8, 56) is within the triangle's bounding box but
             // left of its slanted side.
             p.Polygon({{0.5f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}}, red);
         },
         32, 20, 8, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(64, 64);
        c.paint(picture);
        const std::vector<uint8_t> pixels = picture.Pixels();
        const Rgba inside = At(pixels, 64, c.insideX, c.insideY);
        EXPECT_EQ(inside.r, 255);
        EXPECT_EQ(inside.g, 0);
        EXPECT_EQ(inside.a, 255);
        // Alpha must be exactly 0, so the canvas has to start transparent and the probes have to
        // keep clear of softened edges.
        EXPECT_EQ(At(pixels, 64, c.outsideX, c.outsideY).a, 0);
    }
}

TEST(Picture, GradientsRunFromTopToBottomAndLaterShapesCoverEarlierOnes) {
    Picture picture(32, 32);
    picture.RoundRect({0, 0}, {1, 1}, 0, Color(1, 0, 0), Color(0, 0, 1));
    // The circle's radius is only 3.2 pixels, so it leaves the first and last rows, where the
    // gradient is read, untouched.
    picture.Circle({0.5f, 0.5f}, 0.1f, Color(0, 1, 0, 0.5f));
    const std::vector<uint8_t> pixels = picture.Pixels();
    EXPECT_GT(At(pixels, 32, 16, 0).r, 240);
    EXPECT_GT(At(pixels, 32, 16, 31).b, 240);
    const Rgba middle = At(pixels, 32, 16, 16);
    // Half-transparent green over a background without green gives 0.5 * 255, about 128. Alpha
    // stays 255 because blending onto an opaque pixel must not make it see-through.
    EXPECT_NEAR(middle.g, 128, 3);
    EXPECT_EQ(middle.a, 255);
}

TEST(Picture, UnitsFollowTheHeightSoWidePicturesKeepRoundShapes) {
    Picture picture(128, 32);
    // One unit is 32 pixels in both directions, so x = 2 is column 64, the middle, and the radius
    // is 12.8 pixels. Were the shape stretched to the 4 to 1 canvas, it would reach 51 pixels
    // sideways and cover the probes 20 away.
    picture.Circle({2, 0.5f}, 0.4f, Color::white());
    const std::vector<uint8_t> pixels = picture.Pixels();
    EXPECT_EQ(At(pixels, 128, 64, 16).a, 255);
    EXPECT_EQ(At(pixels, 128, 64 + 20, 16).a, 0);
    EXPECT_EQ(At(pixels, 128, 64 - 20, 16).a, 0);
}

class Sprites : public ::testing::Test {
  protected:
    void SetUp() override { Content::RegisterAll(); }
};

TEST_F(Sprites, EverySpriteHasAFullPictureThatIsNotEmpty) {
    std::vector<std::string> paths{
        "Sprites/AudioOn", "Sprites/AudioOff", "Sprites/Button", "Sprites/Panel", "Sprites/Shop",
        "Sprites/Back",    "Sprites/Diamond",  "Sprites/Dot",    "Sprites/Slot",  "Sprites/Bar",
        "Sprites/Slide",   "Sprites/Settings", "Sprites/Pause",  "Sprites/Edge"};
    // Two pictures for each character, a portrait and its background, so a name added to the data
    // needs both.
    for (std::string_view name : Data::CharacterNames) {
        paths.push_back("Sprites/Characters/" + std::string(name));
        paths.push_back("Sprites/Characters/" + std::string(name) + "Background");
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Sprite& sprite = Resources::Load<Sprite>(path);
        ASSERT_TRUE(sprite.HasPixels());
        const std::vector<uint8_t>& pixels = sprite.pixels();
        int shown = 0;
        // Starting at 3 in steps of 4 visits the alpha bytes alone. More than a twentieth of the
        // pixels must show: a 64 by 64 picture would need over 204.
        for (size_t i = 3; i < pixels.size(); i += 4) shown += pixels[i] > 0;
        EXPECT_GT(shown, static_cast<int>(sprite.size.x * sprite.size.y) / 20);
    }
}

TEST_F(Sprites, PortraitsDifferInOutlineAndBadgesFillTheirCircle) {
    std::set<std::vector<bool>> outlines;
    for (std::string_view name : Data::CharacterNames) {
        SCOPED_TRACE(name);
        const Sprite& face = Resources::Load<Sprite>("Sprites/Characters/" + std::string(name));
        const std::vector<uint8_t>& pixels = face.pixels();
        std::vector<bool> outline;
        // One bit per pixel, set where it is more than half opaque. Colour is left out on purpose,
        // so portraits that differ only in tint count as the same.
        for (size_t i = 3; i < pixels.size(); i += 4) outline.push_back(pixels[i] > 127);
        outlines.insert(outline);
        const Sprite& badge =
            Resources::Load<Sprite>("Sprites/Characters/" + std::string(name) + "Background");
        const int w = static_cast<int>(badge.size.x);
        EXPECT_EQ(At(badge.pixels(), w, 0, 0).a, 0);
        EXPECT_EQ(At(badge.pixels(), w, 20, w / 2).a, 255);
    }
    // The set drops equal outlines, so it is as large as the list of names only when no two
    // portraits share one.
    EXPECT_EQ(outlines.size(), Data::CharacterNames.size());
}

TEST_F(Sprites, ARegistrationAfterAResetPaintsTheSamePicturesWhateverTheOrderOfFirstUse) {
    std::vector<std::string> paths = Resources::AssetPaths<Sprite>();
    ASSERT_EQ(paths.size(), 14u + 2 * Data::CharacterNames.size());
    std::map<std::string, std::vector<uint8_t>> first;
    // The pixels are copied into the map, because the sprites themselves may not outlive the reset
    // below.
    for (const std::string& path : paths) first[path] = Resources::Load<Sprite>(path).pixels();
    Engine::Reset();
    Content::RegisterAll();
    // Reading in the opposite order exposes any state carried from one painting to the next, such
    // as a shared random sequence.
    std::reverse(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Sprite& sprite = Resources::Load<Sprite>(path);
        // This has to come before pixels(), which paints on demand. It shows that the picture
        // compared next is newly made and not left over from the first registration.
        EXPECT_FALSE(sprite.painted());
        EXPECT_EQ(sprite.pixels(), first[path]);
    }
}

TEST_F(Sprites, TheAudioIconsShowDifferentPictures) {
    EXPECT_NE(Resources::Load<Sprite>("Sprites/AudioOn").pixels(),
              Resources::Load<Sprite>("Sprites/AudioOff").pixels());
}
}  // namespace

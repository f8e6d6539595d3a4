/*
 * Checks the glyph atlas on its pixels and metrics: packing without overlap, ink under the quads,
 * the fallback for characters it lacks, and the empty state after a failed load. The first three
 * tests share one atlas built from the defaults; the last builds three that fail and counts the
 * log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "support/CapturedLog.h"

namespace {
// Built on the first call and kept, so the font is read and packed once for the tests that use it.
const FontAtlas& Font() {
    static const FontAtlas font;
    return font;
}

// Strict comparisons let neighbours share an edge: spans 0 to 5 and 5 to 9 do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}
}  // namespace

TEST(FontAtlas, PacksEveryPrintableGlyphInsideTheTextureWithoutOverlap) {
    const FontAtlas& font = Font();
    ASSERT_TRUE(font.ok());
    std::vector<Rect> rects;
    // Starts after the space, which has no ink and so no area to pack.
    for (char32_t c = 33; c <= 126; ++c) {
        ASSERT_TRUE(font.Has(c)) << static_cast<char>(c);
        const Glyph& g = *font.Find(c);
        EXPECT_GT(g.atlas.width, 0) << static_cast<char>(c);
        EXPECT_GE(g.atlas.x, 0);
        EXPECT_GE(g.atlas.y, 0);
        EXPECT_LE(g.atlas.max().x, font.size());
        EXPECT_LE(g.atlas.max().y, font.size());
        rects.push_back(g.atlas);
    }
    // Accented letters must have glyphs of their own. One that fell back to the question mark
    // would add that rect a second time and fail the overlap check below.
    for (char32_t c = 0xC0; c <= 0xFF; ++c) rects.push_back(font.Find(c)->atlas);
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
    }
    // The white block flat rects sample lies in no glyph.
    const float wx = font.whiteU() * font.size(), wy = font.whiteV() * font.size();
    // The white point is stored as texture coordinates; times the size and cut to whole numbers it
    // names a texel, row first.
    EXPECT_EQ(font.pixels()[static_cast<size_t>(wy) * font.size() + static_cast<size_t>(wx)], 255);
    for (const Rect& r : rects) EXPECT_FALSE(r.Contains({wx, wy}));
}

TEST(FontAtlas, GlyphsHaveCoverageWhereTheirQuadsAre) {
    const FontAtlas& font = Font();
    ASSERT_TRUE(font.ok());
    for (char32_t c : {U'A', U'g', U'8', U'?', U'\u00E9'}) {
        const Glyph& g = *font.Find(c);
        // Counts texels more than half covered, so a few faint or stray ones do not pass for a
        // letter.
        int inked = 0;
        for (int y = 0; y < static_cast<int>(g.atlas.height); ++y) {
            for (int x = 0; x < static_cast<int>(g.atlas.width); ++x)
                inked += font.pixels()[static_cast<size_t>((static_cast<int>(g.atlas.y) + y) *
                                                               font.size() +
                                                           static_cast<int>(g.atlas.x) + x)] > 128;
        }
        EXPECT_GT(inked, 20) << static_cast<uint32_t>(c);
        // Quad and atlas rect have equal sizes: unscaled, a texel maps to a unit of the quad.
        EXPECT_FLOAT_EQ(g.quad.width, g.atlas.width);
        EXPECT_FLOAT_EQ(g.quad.height, g.atlas.height);
    }
    // 'g' hangs below the baseline, 'A' stands on it; wide letters advance further.
    EXPECT_LT(font.Find(U'g')->quad.y, 0);
    // A quad's y is its lower edge relative to the baseline; -1 leaves a unit of slack.
    EXPECT_GE(font.Find(U'A')->quad.y, -1);
    EXPECT_GT(font.Find(U'W')->advance, font.Find(U'i')->advance);
    EXPECT_GT(font.Find(U' ')->advance, 0);
    EXPECT_GT(font.ascent(), font.descent());
    EXPECT_GE(font.lineHeight(), font.ascent() + font.descent());
}

TEST(FontAtlas, CharactersItLacksAreDrawnAsAQuestionMark) {
    const FontAtlas& font = Font();
    // The last two sit just outside printable ASCII, one on either side. Find returns the very
    // same glyph as for the question mark, hence the comparison of pointers.
    for (char32_t c : {U'\u4E2D', U'\U0001F600', U'\x7F', U'\x1F'}) {
        EXPECT_FALSE(font.Has(c));
        EXPECT_EQ(font.Find(c), font.Find(U'?'));
    }
}

TEST(FontAtlas, AFontThatCannotBeReadLeavesAnEmptyAtlasAndSaysSo) {
    // Declared before the atlases because they load, and complain, in their constructors.
    TestSupport::CapturedLog log;
    const FontAtlas missing("/nonexistent/font.ttf");
    const FontAtlas notAFont(LANECHASE_TEST_DATA "/FontAtlasTest.cpp");
    const FontAtlas tooSmall(FontAtlas::defaultFontPath, 200, 64);
    for (const FontAtlas* font : {&missing, &notAFont, &tooSmall}) {
        EXPECT_FALSE(font->ok());
        // An empty atlas has no question mark to fall back on, so Find gives null and callers have
        // to allow for it.
        EXPECT_EQ(font->Find(U'A'), nullptr);
        EXPECT_FALSE(font->Has(U'A'));
    }
    EXPECT_EQ(log.lines.size(), 3u);
}

/*
 * Lays short texts out with a font atlas and measures the quads that come back: where the block
 * sits in its rect, where lines break, how runs share a baseline and when nothing is drawn. Lay
 * wraps the layout call for a single white run, and Bounds and LineCount reduce its quads to a box
 * and a number of lines, so the checks work on geometry with small tolerances instead of exact
 * glyph metrics. Decoding is checked apart from layout and needs no font. Tests that measure
 * glyphs first assert that the shared atlas loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"

namespace {
// Built on first use and then shared, as a static local is initialised once.
const FontAtlas& Font() {
    static const FontAtlas font;
    return font;
}

// The box starts inside out, so the first quad sets all four sides. Without quads it stays that
// way and the width comes out as -2e9, so the result means something only for a non-empty list.
Rect Bounds(const std::vector<GlyphQuad>& quads) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : quads) {
        x0 = std::min(x0, q.position.x);
        y0 = std::min(y0, q.position.y);
        x1 = std::max(x1, q.position.max().x);
        y1 = std::max(y1, q.position.max().y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<GlyphQuad> Lay(const std::string& text, float size, const Rect& rect,
                           TextAlignment alignment = TextAlignment::MiddleCenter) {
    return TextLayout::Lay(Font(), {TextRun{text, Color::white(), size}}, alignment, rect);
}

// Distinct baselines, read from the lowest glyph bottoms of letters without descenders.
int LineCount(const std::vector<GlyphQuad>& quads) {
    std::vector<float> bottoms;
    for (const GlyphQuad& q : quads) {
        // Bottoms are grouped in steps of 10 units to let small differences between glyphs pass:
        // 38 and 42 both give 4 and count as one line.
        const float y = std::round(q.position.y / 10);
        if (std::find(bottoms.begin(), bottoms.end(), y) == bottoms.end()) bottoms.push_back(y);
    }
    return static_cast<int>(bottoms.size());
}
}  // namespace

// A broken sequence costs one '?' for each of its bad bytes, not one in all: C0 AF gives two and
// ED A0 80 three. Decoding goes on at the next byte, so the '(' after a lone C3 survives.
TEST(TextLayout, DecodesUtf8AndMarksBrokenBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"Ab 1", U"Ab 1"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80z", U"a?z"},        // a continuation byte on its own
        {"\xC3", U"?"},            // cut short at the end
        {"\xC3(", U"?("},          // a lead byte without its continuation
        {"\xC0\xAF", U"??"},       // an overlong '/'
        {"\xED\xA0\x80", U"???"},  // a surrogate
        {"\xFF", U"?"},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> got = TextLayout::Decode(c.text);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.text;
    }
}

TEST(TextLayout, AlignsTheBlockInsideTheRect) {
    ASSERT_TRUE(Font().ok());
    const Rect rect{100, 200, 600, 300};
    struct Case {
        TextAlignment alignment;
        float h;  // 0 left edge, 0.5 centre, 1 right edge
        float v;  // 0 bottom, 0.5 middle, 1 top
    } cases[] = {
        {TextAlignment::UpperLeft, 0, 1},          {TextAlignment::UpperCenter, 0.5f, 1},
        {TextAlignment::UpperRight, 1, 1},         {TextAlignment::MiddleLeft, 0, 0.5f},
        {TextAlignment::MiddleCenter, 0.5f, 0.5f}, {TextAlignment::MiddleRight, 1, 0.5f},
        {TextAlignment::LowerLeft, 0, 0},          {TextAlignment::LowerCenter, 0.5f, 0},
        {TextAlignment::LowerRight, 1, 0},
    };
    for (const Case& c : cases) {
        const Rect b = Bounds(Lay("HOLD", 40, rect, c.alignment));
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Sideways the quads may stick out of the rect by up to 4 units; upwards and downwards
        // there is no such allowance.
        EXPECT_GE(b.x, rect.x - 4);
        EXPECT_LE(b.max().x, rect.max().x + 4);
        EXPECT_GE(b.y, rect.y);
        EXPECT_LE(b.max().y, rect.max().y);
        // A block 100 wide leaves 500 of slack in this rect, so it should start 250 in when
        // centred and 500 in when right-aligned.
        const float slackX = rect.width - b.width, slackY = rect.height - b.height;
        EXPECT_NEAR(b.x - rect.x, slackX * c.h, 6);
        // Capitals leave the descender's room below them and some line gap above.
        EXPECT_NEAR(b.y - rect.y, slackY * c.v, 16);
    }
}

TEST(TextLayout, BreaksLinesAtNewlinesAndBetweenWordsThatOverflow) {
    ASSERT_TRUE(Font().ok());
    const float size = 40;
    // A rect without width sets no limit to wrap at, so this is the full length of the unbroken
    // line.
    const float oneLine = Bounds(Lay("AAAA BBBB CCCC", size, {0, 0, 0, 0})).width;
    EXPECT_EQ(LineCount(Lay("AAAA BBBB CCCC", size, {0, 0, 0, 0})), 1);
    EXPECT_EQ(LineCount(Lay("AAAA\nBBBB\nCCCC", size, {0, 0, 0, 0})), 3);

    // Two of the three words take about two thirds of the line, so seven tenths hold two words and
    // push the third down.
    const Rect narrow{0, 0, oneLine * 0.7f, 400};
    const std::vector<GlyphQuad> wrapped = Lay("AAAA BBBB CCCC", size, narrow);
    EXPECT_EQ(LineCount(wrapped), 2);
    EXPECT_LE(Bounds(wrapped).width, narrow.width);
    EXPECT_EQ(wrapped.size(), 12u);  // spaces draw nothing, no letter is lost

    // A word wider than the rect stays whole on its own line.
    const std::vector<GlyphQuad> long_ = Lay("ABCDEFGHIKLMNOPR", size, {0, 0, 50, 400});
    EXPECT_EQ(LineCount(long_), 1);
    EXPECT_EQ(long_.size(), 16u);
}

TEST(TextLayout, RunsKeepTheirColourAndSizeOnOneBaseline) {
    ASSERT_TRUE(Font().ok());
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    const std::vector<GlyphQuad> quads =
        TextLayout::Lay(Font(), {TextRun{"AA", red, 40}, TextRun{"AA", blue, 80}},
                        TextAlignment::MiddleCenter, {0, 0, 0, 0});
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, red);
    EXPECT_EQ(quads[3].color, blue);
    EXPECT_NEAR(quads[2].position.height, 2 * quads[0].position.height, 1);
    // The letters are the same and have no descender, so equal bottoms mean a shared baseline
    // although the second run is twice as large.
    EXPECT_NEAR(quads[0].position.y, quads[2].position.y, 1.5f);
    // Quad 1 ends the first run and quad 2 begins the second: the pen must carry on across runs
    // instead of starting again.
    EXPECT_LT(quads[1].position.max().x, quads[2].position.x + 1);

    const float small = Bounds(Lay("Level 12", 30, {})).width;
    const float large = Bounds(Lay("Level 12", 60, {})).width;
    EXPECT_NEAR(large, 2 * small, 2);
}

TEST(TextLayout, NothingToLayGivesNoQuads) {
    // An atlas whose font file does not exist must give an empty result too, not a failure.
    const FontAtlas empty("/nonexistent/font.ttf");
    EXPECT_TRUE(
        TextLayout::Lay(empty, {TextRun{"A", Color::white(), 10}}, TextAlignment::MiddleCenter, {})
            .empty());
    EXPECT_TRUE(Lay("", 40, {}).empty());
    EXPECT_TRUE(Lay("   ", 40, {}).empty());
    EXPECT_TRUE(Lay("A", 0, {}).empty());
}

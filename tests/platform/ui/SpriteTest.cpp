/*
 * Checks how Sprite::Slice divides a rectangle into at most nine pieces, each pairing a place on
 * screen with a part of the picture. Every test sets a border on a sprite built with an empty byte
 * vector, slices into an array of nine, then reads just as many entries as the returned count. The
 * first test works out the expected grid itself; the others pin down what happens when borders are
 * unusable or partly zero.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/ui/Sprite.h"

namespace {
void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.width, actual.width, 1e-4f);
    EXPECT_NEAR(expected.height, actual.height, 1e-4f);
}
}  // namespace

TEST(SpriteSlices, CornersKeepTheirSizeEdgesStretchOneWayAndTheMiddleBoth) {
    // A 160 px key: 40 px from the left and right, 52 from the bottom, 30 from the top.
    Sprite key("Key", {160, 160}, std::vector<uint8_t>());
    // The order is left, bottom, right, top, as the expected corner sizes below rely on.
    key.border = {40, 52, 40, 30};
    struct Case {
        const char* what;
        Rect rect;
        float left, bottom, right, top;  // the corners' sizes as drawn
    } cases[] = {
        {"a wide button", {10, 20, 440, 160}, 40, 52, 40, 30},
        {"a banner", {-490, -100, 980, 200}, 40, 52, 40, 30},
        {"a tall one", {0, 0, 100, 600}, 40, 52, 40, 30},
        {"narrower than both borders", {0, 0, 40, 160}, 20, 52, 20, 30},
        {"lower than both borders", {0, 0, 300, 41}, 40, 26, 40, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A rectangle 40 wide cannot hold 40 + 40 of border, so both sides halve to 20 and this is
        // 0. The height keeps its full 52 and 30, since each axis shrinks by itself.
        const float middleWidth = c.rect.width - c.left - c.right;
        const float middleHeight = c.rect.height - c.bottom - c.top;
        // A middle squeezed to nothing leaves its row or column out.
        const int columns = middleWidth > 0 ? 3 : 2, rows = middleHeight > 0 ? 3 : 2;
        std::array<SpriteSlice, 9> slices;
        ASSERT_EQ(columns * rows, key.Slice(c.rect, slices));
        const float xs[3] = {c.rect.x, c.rect.x + c.left, c.rect.max().x - c.right};
        const float ws[3] = {c.left, middleWidth, c.right};
        const float ys[3] = {c.rect.y, c.rect.y + c.bottom, c.rect.max().y - c.top};
        const float hs[3] = {c.bottom, middleHeight, c.top};
        // The picture's columns and rows (its rows counted from the top).
        const float us[4] = {0, 40 / 160.f, 120 / 160.f, 1};
        // Screen rows go upwards but v counts down from the top, so the bottom border's edge lies
        // at (160 - 52) / 160. Squeezed corners still show their whole part of the picture.
        const float vs[4] = {1, 108 / 160.f, 30 / 160.f, 0};
        float area = 0;
        size_t next = 0;
        for (int row = 0; row < 3; ++row) {
            if (hs[row] <= 0) continue;
            for (int column = 0; column < 3; ++column) {
                if (ws[column] <= 0) continue;
                SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
                // Pieces come bottom row first, left to right, with no gaps for those left out, so
                // the index moves only here.
                const SpriteSlice& s = slices[next++];
                ExpectRect({xs[column], ys[row], ws[column], hs[row]}, s.position);
                ExpectRect(
                    {us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]},
                    s.uv);
                area += s.position.width * s.position.height;
            }
        }
        // Equal areas show that the pieces fill the rectangle, with nothing lost when a middle is
        // dropped.
        EXPECT_NEAR(c.rect.width * c.rect.height, area, 1e-2f);
    }
}

// Borders of 100 + 100 exceed the picture's 160, and a single negative side is enough to give up
// slicing.
TEST(SpriteSlices, APictureWithoutUsableBordersIsOnePiece) {
    struct Case {
        const char* what;
        Vector4 border;
    } cases[] = {
        {"none", {0, 0, 0, 0}},
        {"wider than the picture", {100, 0, 100, 0}},
        {"negative", {-4, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite picture("Picture", {160, 160}, std::vector<uint8_t>());
        picture.border = c.border;
        std::array<SpriteSlice, 9> slices;
        ASSERT_EQ(1, picture.Slice({5, 6, 300, 70}, slices));
        ExpectRect({5, 6, 300, 70}, slices[0].position);
        ExpectRect({0, 0, 1, 1}, slices[0].uv);
    }
}

// The zero borders give no pieces, leaving one row of two: 16 / 64 puts the cut at u = 0.25.
TEST(SpriteSlices, ABorderOnOneSideOnlyLeavesNoEmptyPieces) {
    Sprite bar("Bar", {64, 32}, std::vector<uint8_t>());
    bar.border = {16, 0, 0, 0};
    std::array<SpriteSlice, 9> slices;
    ASSERT_EQ(2, bar.Slice({0, 0, 200, 32}, slices));
    ExpectRect({0, 0, 16, 32}, slices[0].position);
    ExpectRect({16, 0, 184, 32}, slices[1].position);
    ExpectRect({0.25f, 0, 0.75f, 1}, slices[1].uv);
}

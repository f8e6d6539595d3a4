/*
 * Holds a picture's pixels, painted on first reading when a painter was given, and cuts the
 * picture into pieces for drawing over a rect. Reading through pixels() or HasPixels() may run the
 * painter, which is why the painter and the buffer are mutable. Slice needs just the size and
 * border, so it does not paint.
 */
#include "Sprite.h"

#include <utility>

Sprite::Sprite(std::string name, Vector2 size, std::vector<uint8_t> pixels)
    : name(std::move(name)), size(size), pixels_(std::move(pixels)) {}

Sprite::Sprite(std::string name, Vector2 size, Painter paint)
    : name(std::move(name)), size(size), painter_(std::move(paint)) {}

const std::vector<uint8_t>& Sprite::pixels() const {
    Paint();
    return pixels_;
}

void Sprite::SetPixels(std::vector<uint8_t> pixels) {
    // Dropped first, or the next read would paint over the new pixels.
    painter_ = nullptr;
    pixels_ = std::move(pixels);
}

bool Sprite::HasPixels() const {
    const auto width = static_cast<size_t>(size.x);
    const auto height = static_cast<size_t>(size.y);
    // pixels() comes last, so a size that is fractional or below one pixel is refused without
    // running the painter.
    return size.x >= 1 && size.y >= 1 && static_cast<float>(width) == size.x &&
           static_cast<float>(height) == size.y && pixels().size() == width * height * 4;
}

bool Sprite::Paint() const {
    if (!painter_) return false;
    const Painter paint = std::move(painter_);
    // Cleared before the call, so a painter that reads this sprite's pixels does not start itself
    // again.
    painter_ = nullptr;
    pixels_ = paint();
    return true;
}

namespace {
// The three spans of one axis: the rect's edges and the picture's, low border then high.
struct Cuts {
    float at[4];
    float uv[4];
};

Cuts Cut(float start, float length, float low, float high, float picture) {
    const float sum = low + high;
    // Borders of 10 and 10 on a length of 10 shrink by 0.5 to 5 each. The middle gets no length,
    // while uv still covers the full borders.
    const float shrink = sum > length && sum > 0 ? length / sum : 1;
    return {{start, start + low * shrink, start + length - high * shrink, start + length},
            {0, low / picture, 1 - high / picture, 1}};
}
}  // namespace

int Sprite::Slice(const Rect& rect, std::array<SpriteSlice, 9>& out) const {
    // Borders that are negative or overlap within the picture fall back to one stretched piece.
    const bool bordered = size.x > 0 && size.y > 0 && border != Vector4(0, 0, 0, 0) &&
                          border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
                          border.x + border.z <= size.x && border.y + border.w <= size.y;
    if (!bordered) {
        out[0] = {rect, {0, 0, 1, 1}};
        return 1;
    }
    const Cuts x = Cut(rect.x, rect.width, border.x, border.z, size.x);
    const Cuts y = Cut(rect.y, rect.height, border.y, border.w, size.y);
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float width = x.at[column + 1] - x.at[column];
            const float height = y.at[row + 1] - y.at[row];
            if (width <= 0 || height <= 0) continue;
            // Rows count up from the bottom; the picture's from the top.
            const float vTop = 1 - y.uv[row + 1], vBottom = 1 - y.uv[row];
            out[static_cast<size_t>(count++)] = {
                {x.at[column], y.at[row], width, height},
                {x.uv[column], vTop, x.uv[column + 1] - x.uv[column], vBottom - vTop}};
        }
    }
    return count;
}

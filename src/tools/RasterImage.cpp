/*
 * Draws shapes and text into a buffer of three bytes a pixel and encodes it as a PNG. The shapes
 * end up in Cover, which gets a bounding box and a test for one point, walks the pixels whose
 * centres can lie in the box and hands those the test accepts to Blend. Text goes to Blend
 * directly, with a coverage averaged from the font's atlas. Blend checks the clip, the state the
 * drawing methods share, so a Clip call affects what is drawn after it and leaves earlier pixels
 * alone.
 */
#include "tools/RasterImage.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "platform/render/TextLayout.h"
#include "platform/storage/Storage.h"

// The sizes are widened to size_t before they are multiplied, so a large picture does not overflow
// int. The clip starts as an empty box, in which Blend would drop every pixel, hence the
// ClipToPicture call at the end.
RasterImage::RasterImage(int width, int height, Color32 background)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    for (size_t i = 0; i < pixels_.size(); i += 3) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
    }
    ClipToPicture();
}

// In a picture 10 wide, (3, 2) is pixel 23, its bytes at 69 to 71. Only the index into the whole
// buffer is checked, with an exception beyond it, so the caller keeps x within the row.
Color32 RasterImage::At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + x) * 3;
    return {pixels_.at(i), pixels_.at(i + 1), pixels_.at(i + 2)};
}

// Replaces the earlier clip rather than narrowing it. Cutting the box to the picture here is what
// lets Blend index the buffer with no bounds check of its own.
void RasterImage::Clip(const Box& box) {
    clip_ = {std::max(box.left, 0.0f), std::max(box.top, 0.0f),
             std::min(box.right, static_cast<float>(width_)),
             std::min(box.bottom, static_cast<float>(height_))};
}

void RasterImage::ClipToPicture() {
    clip_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void RasterImage::Blend(int x, int y, Color32 color, float cover) {
    if (cover <= 0 || x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom)
        return;
    // The colour's alpha scales the coverage. A channel at 200 blended towards 100 with a combined
    // cover of 0.5 becomes 150; the result lies between the two values, so it fits a byte.
    cover = std::min(cover, 1.0f) * (color.a / 255.0f);
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + x) * 3];
    const uint8_t channels[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        p[c] = static_cast<uint8_t>(std::lround(p[c] + (channels[c] - p[c]) * cover));
    }
}

template <class Inside>
void RasterImage::Cover(const Box& box, Color32 color, Inside inside) {
    // Pixels whose centres (x + 0.5, y + 0.5) can lie in the box, within the clip; clamped as
    // floats first, so that a shape far off the picture (or not a number) costs nothing.
    const auto first = [](float edge, float low, float high) {
        // The first pixel whose centre is at or past the edge. Used for both ends, it makes the
        // right and bottom edges exclusive: from 2.5 to 4.5 pixels 2 and 3 are covered, and a box
        // that starts at 4.5 takes pixel 4, so neighbours neither overlap nor leave a gap.
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), low, high));
    };
    // Written as a negated test because a comparison with NaN is false: a NaN edge leaves here, as
    // a reversed box does, before anything is cast to int.
    if (!(box.left <= box.right && box.top <= box.bottom)) return;
    const int x0 = first(box.left, clip_.left, clip_.right);
    const int x1 = first(box.right, clip_.left, clip_.right);
    const int y0 = first(box.top, clip_.top, clip_.bottom);
    const int y1 = first(box.bottom, clip_.top, clip_.bottom);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (inside(Vector2(x + 0.5f, y + 0.5f))) Blend(x, y, color, 1);
        }
    }
}

void RasterImage::FillRect(const Box& box, Color32 color) {
    Cover(box, color, [](Vector2) { return true; });
}

void RasterImage::Frame(const Box& box, float thickness, Color32 color) {
    FillRect({box.left, box.top, box.right, box.top + thickness}, color);
    FillRect({box.left, box.bottom - thickness, box.right, box.bottom}, color);
    // The sides run between the top and bottom strips, so a translucent colour is not blended
    // twice in the corners. A box 8 high with thickness 1 has its strips in rows 0 and 7 and its
    // sides in rows 1 to 6.
    FillRect({box.left, box.top + thickness, box.left + thickness, box.bottom - thickness}, color);
    FillRect({box.right - thickness, box.top + thickness, box.right, box.bottom - thickness},
             color);
}

void RasterImage::FillCircle(Vector2 centre, float radius, Color32 color) {
    Ring(centre, radius, radius, color);
}

void RasterImage::Ring(Vector2 centre, float radius, float thickness, Color32 color) {
    const float inner = std::max(radius - thickness, 0.0f);
    Cover({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, color,
          [=](Vector2 p) {
              const float d = glm::length(p - centre);
              // Radius 5 and thickness 2 cover distances above 3 and up to 5. An inner radius of 0
              // means a full disc, and needs its own test: d > 0 would leave a hole where a
              // pixel's centre is exactly the circle's.
              return d <= radius && (inner == 0 || d > inner);
          });
}

void RasterImage::FillDiamond(Vector2 centre, float radius, Color32 color) {
    Cover({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, color,
          [=](Vector2 p) { return std::abs(p.x - centre.x) + std::abs(p.y - centre.y) <= radius; });
}

void RasterImage::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color32 color) {
    const auto side = [](Vector2 from, Vector2 to, Vector2 p) {
        return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    };
    Cover({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
           std::max({a.y, b.y, c.y})},
          color, [&](Vector2 p) {
              const float ab = side(a, b, p), bc = side(b, c, p), ca = side(c, a, p);
              // A point is inside when it lies on the same side of all three edges. Accepting
              // either sign lets the corners come in either turning order, and a point on an edge
              // counts as inside.
              return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
          });
}

void RasterImage::Line(Vector2 from, Vector2 to, float width, Color32 color) {
    const float half = width / 2;
    // Cut to the clip first (Liang and Barsky's way, in double): a line from far off the
    // picture keeps its direction there, which float squares of its length would lose.
    const double low[2] = {clip_.left - half, clip_.top - half};
    const double high[2] = {clip_.right + half, clip_.bottom + half};
    const double start[2] = {from.x, from.y},
                 delta[2] = {double(to.x) - from.x, double(to.y) - from.y};
    double t0 = 0, t1 = 1;
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to this axis has no crossing to divide for: it is either outside the
        // band for its whole length or not limited by it.
        if (delta[axis] == 0) {
            if (!(start[axis] >= low[axis] && start[axis] <= high[axis])) return;
            continue;
        }
        double a = (low[axis] - start[axis]) / delta[axis];
        double b = (high[axis] - start[axis]) / delta[axis];
        if (a > b) std::swap(a, b);
        // Keeps the stretch inside both bands. With limits -10 and 110, a line from x = -90 to 110
        // enters at 80 / 200, so t0 is 0.4 and the cut line starts at x = -10.
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (!(t0 <= t1)) return;
    const Vector2 a(static_cast<float>(start[0] + delta[0] * t0),
                    static_cast<float>(start[1] + delta[1] * t0));
    const Vector2 b(static_cast<float>(start[0] + delta[0] * t1),
                    static_cast<float>(start[1] + delta[1] * t1));
    const Vector2 along = b - a;
    const float length2 = glm::dot(along, along);
    Cover({std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
           std::max(a.y, b.y) + half},
          color, [&](Vector2 p) {
              // The nearest point of the segment to p; the clamp to its ends is what rounds them.
              // A line of no length takes t = 0 and becomes a disc instead of dividing by zero.
              const float t =
                  length2 > 0 ? std::clamp(glm::dot(p - a, along) / length2, 0.0f, 1.0f) : 0;
              return glm::length(p - (a + along * t)) <= half;
          });
}

void RasterImage::Text(const FontAtlas& font, std::string_view text, const Box& box, float size,
                       Color32 color, TextAlignment alignment) {
    if (!font.ok()) return;
    // The layout's y runs up: the box is laid out mirrored and each quad mirrored back.
    const Rect rect{box.left, -box.bottom, box.right - box.left, box.bottom - box.top};
    const std::vector<GlyphQuad> quads =
        TextLayout::Lay(font, {TextRun{std::string(text), Color::white(), size}}, alignment, rect);
    const int atlas = font.size();
    const std::vector<uint8_t>& coverage = font.pixels();
    for (const GlyphQuad& q : quads) {
        if (q.position.width <= 0 || q.position.height <= 0) continue;
        // Undoes the mirroring: a box from 10 to 30 is laid out from -30 to -10, and a quad there
        // at y -20, 8 high, has its top at 12 in the picture.
        const float left = q.position.x, top = -(q.position.y + q.position.height);
        // Texels per pixel across and down.
        const float du = q.uv.width * atlas / q.position.width;
        const float dv = q.uv.height * atlas / q.position.height;
        const int x0 = static_cast<int>(std::floor(left));
        const int y0 = static_cast<int>(std::floor(top));
        const int x1 = static_cast<int>(std::ceil(left + q.position.width));
        const int y1 = static_cast<int>(std::ceil(top + q.position.height));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The pixel's footprint in the atlas, averaged over the texels it covers.
                const float u = q.uv.x * atlas + (x - left) * du;
                const float v = q.uv.y * atlas + (y - top) * dv;
                const int ua = static_cast<int>(std::floor(u));
                const int va = static_cast<int>(std::floor(v));
                // At least one texel is read, also where the glyph is enlarged and du is below 1,
                // so count is never 0. A glyph 32 texels wide drawn 8 pixels wide has du = 4.
                const int ub = std::max(ua + 1, static_cast<int>(std::ceil(u + du)));
                const int vb = std::max(va + 1, static_cast<int>(std::ceil(v + dv)));
                float sum = 0;
                int count = 0;
                for (int tv = va; tv < vb; ++tv) {
                    for (int tu = ua; tu < ub; ++tu) {
                        ++count;
                        if (tu < 0 || tv < 0 || tu >= atlas || tv >= atlas) continue;
                        sum += coverage[static_cast<size_t>(tv) * atlas + tu];
                    }
                }
                Blend(x, y, color, sum / (255.0f * static_cast<float>(count)));
            }
        }
    }
}

// Advances are scaled from the atlas's pixel height to `size`: 20 at height 64 becomes 5 at size
// 16. A character the font lacks adds nothing.
float RasterImage::TextWidth(const FontAtlas& font, std::string_view text, float size) {
    float width = 0;
    for (char32_t c : TextLayout::Decode(text)) {
        if (const Glyph* glyph = font.Find(c)) width += glyph->advance * size / font.pixelHeight();
    }
    return width;
}

std::vector<uint8_t> RasterImage::Png() const {
    std::vector<uint8_t> png;
    // The callback is a plain function pointer and can capture nothing, so the vector travels as
    // the context. Each call appends, since the bytes may come in several pieces. The last
    // argument is the bytes in a row, which are stored without padding.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            static_cast<std::vector<uint8_t>*>(context)->insert(
                static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
        },
        &png, width_, height_, 3, pixels_.data(), width_ * 3);
    return png;
}

bool RasterImage::WritePng(const std::string& path, std::string& error) const {
    return Storage::ReplaceFile(path, Png(), error);
}

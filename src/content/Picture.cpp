/*
 * Rasterises shapes by signed distance. The shape methods work out bounds and a distance function
 * and hand both to Paint, which blends the fill into the shared premultiplied buffer; they then
 * return the picture so calls can be chained. Call order is stacking order, since a later shape is
 * laid over what is already there. Pixels turns the buffer into straight bytes without changing
 * it, so painting may go on afterwards.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width * height), Color::clear()) {}

// A template rather than a std::function, so the distance is inlined, and what depends only on
// the row or the column worked out once: the same arithmetic as pixel by pixel, in less time.
template <class Distance>
void Picture::Paint(Vector2 min, Vector2 max, Color top, Color bottom, const Distance& distance) {
    // Both axes scale by the height, which keeps circles round on a canvas that isn't square.
    const float scale = static_cast<float>(height_);
    // One spare pixel on each side leaves room for the soft edge, and clamping to the canvas keeps
    // the indices valid; a shape wholly outside gives an empty range and paints nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x * scale)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x * scale)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y * scale)) - 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y * scale)) + 1);
    // Keeps the division for u finite when the bounds have no height.
    const float span = std::max(max.y - min.y, 1e-6f);
    std::vector<float> columns;
    for (int x = x0; x <= x1; ++x) columns.push_back((x + 0.5f) / scale);
    for (int y = y0; y <= y1; ++y) {
        const float py = (y + 0.5f) / scale;
        const float u = std::clamp((py - min.y) / span, 0.0f, 1.0f);
        const Color row(top.r + (bottom.r - top.r) * u, top.g + (bottom.g - top.g) * u,
                        top.b + (bottom.b - top.b) * u, top.a + (bottom.a - top.a) * u);
        Color* line = &pixels_[static_cast<size_t>(y * width_)];
        for (int x = x0; x <= x1; ++x) {
            // The distance in pixels becomes coverage: 0.5 on the edge, full from half a pixel
            // inside, none from half a pixel outside. At height 100, a distance of -0.002 gives
            // 0.5 + 0.2 = 0.7.
            const float cover =
                std::clamp(0.5f - distance(Vector2(columns[x - x0], py)) * scale, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const float alpha = row.a * cover;
            Color& d = line[x];
            // Source-over blending: the straight row colour is multiplied by alpha here, while d
            // already is. White at alpha 0.5 over opaque black gives 0.5 grey with alpha 1.
            d = Color(row.r * alpha + d.r * (1 - alpha), row.g * alpha + d.g * (1 - alpha),
                      row.b * alpha + d.b * (1 - alpha), alpha + d.a * (1 - alpha));
        }
    }
}

Picture& Picture::Ellipse(Vector2 centre, Vector2 radii, Color top, Color bottom) {
    // Distance to an ellipse, close enough near its edge for a one-pixel blend.
    Paint(centre - radii, centre + radii, top, bottom, [=](Vector2 p) {
        const Vector2 q = (p - centre) / radii;
        const float k = glm::length(q);
        // The gradient below divides by k, so the centre gets its distance directly.
        if (k < 1e-6f) return -std::min(radii.x, radii.y);
        const Vector2 gradient = q / (radii * k);
        // Dividing k - 1 by its slope turns it into a length: with radii (0.4, 0.2), a point 0.44
        // to the right has k = 1.1 and slope 2.5, hence 0.04.
        return (k - 1) / std::max(glm::length(gradient), 1e-6f);
    });
    return *this;
}

Picture& Picture::Ellipse(Vector2 centre, Vector2 radii, Color color) {
    return Ellipse(centre, radii, color, color);
}

Picture& Picture::Circle(Vector2 centre, float radius, Color top, Color bottom) {
    const Vector2 r(radius);
    Paint(centre - r, centre + r, top, bottom,
          [=](Vector2 p) { return glm::length(p - centre) - radius; });
    return *this;
}

Picture& Picture::Circle(Vector2 centre, float radius, Color color) {
    return Circle(centre, radius, color, color);
}

Picture& Picture::Ring(Vector2 centre, float radius, float width, Color color) {
    const Vector2 r(radius + width);
    // The band straddles the radius: radius 0.4 and width 0.1 cover 0.35 to 0.45.
    Paint(centre - r, centre + r, color, color,
          [=](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; });
    return *this;
}

Picture& Picture::RoundRect(Vector2 min, Vector2 max, float radius, Color top, Color bottom) {
    const Vector2 centre = (min + max) * 0.5f;
    // The box is shrunk by the radius, which the distance then adds back, so the rounded shape
    // still ends at min and max.
    const Vector2 half = (max - min) * 0.5f - Vector2(radius);
    Paint(min, max, top, bottom, [=](Vector2 p) {
        const Vector2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
    return *this;
}

Picture& Picture::RoundRect(Vector2 min, Vector2 max, float radius, Color color) {
    return RoundRect(min, max, radius, color, color);
}

Picture& Picture::Line(Vector2 from, Vector2 to, float width, Color color) {
    const Vector2 pad(width);
    Paint(glm::min(from, to) - pad, glm::max(from, to) + pad, color, color, [=](Vector2 p) {
        const Vector2 along = to - from;
        // Clamping t to the segment makes the round ends; the floor on the divisor turns a line of
        // no length into a dot.
        const float t = std::clamp(
            glm::dot(p - from, along) / std::max(glm::dot(along, along), 1e-9f), 0.0f, 1.0f);
        return glm::length(p - from - along * t) - width * 0.5f;
    });
    return *this;
}

Picture& Picture::Polygon(const std::vector<Vector2>& corners, Color color) {
    Vector2 min(1e9f), max(-1e9f);
    float area = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        min = glm::min(min, corners[i]);
        max = glm::max(max, corners[i]);
        const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the shoelace sum tells the turning order, and turn flips the normals to match,
    // so they point outwards either way.
    const float turn = area < 0 ? -1.0f : 1.0f;
    Paint(min, max, color, color, [&corners, turn](Vector2 p) {
        // Largest signed distance to the edges' lines: exact inside, close outside.
        float d = -1e9f;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const Vector2 edge = glm::normalize(b - a);
            const Vector2 outward = Vector2(edge.y, -edge.x) * turn;
            d = std::max(d, glm::dot(p - a, outward));
        }
        return d;
    });
    return *this;
}

std::vector<uint8_t> Picture::Pixels() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Color& c = pixels_[i];
        // Undoes the premultiplication; a fully clear pixel divides by 1 instead of 0.
        const float a = c.a > 0 ? c.a : 1;
        // Rounds half away from zero like std::lround, without the library call: adding one half
        // to a float of 0 to 255 in double precision is exact wherever it could reach the next
        // whole number.
        const auto byte = [](float v) {
            const float scaled = std::clamp(v, 0.0f, 1.0f) * 255;
            return static_cast<uint8_t>(static_cast<double>(scaled) + 0.5);
        };
        out[i * 4] = byte(c.r / a);
        out[i * 4 + 1] = byte(c.g / a);
        out[i * 4 + 2] = byte(c.b / a);
        out[i * 4 + 3] = byte(c.a);
    }
    return out;
}

#pragma once
// A small painter for the UI's pictures: soft-edged shapes laid over each other on an RGBA
// canvas. Shapes are placed in units of the picture's height from the top left (0 to 1 down,
// 0 to width / height across), so one drawing serves any pixel size; edges are smoothed over
// one pixel.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

class Picture {
  public:
    Picture(int width, int height);

    // Every shape takes a fill colour; a second colour makes it a gradient from top to bottom
    // of the shape's bounds.
    Picture& Circle(Vector2 centre, float radius, Color top, Color bottom);
    Picture& Circle(Vector2 centre, float radius, Color color);
    Picture& Ellipse(Vector2 centre, Vector2 radii, Color top, Color bottom);
    Picture& Ellipse(Vector2 centre, Vector2 radii, Color color);
    Picture& Ring(Vector2 centre, float radius, float width, Color color);
    Picture& RoundRect(Vector2 min, Vector2 max, float radius, Color top, Color bottom);
    Picture& RoundRect(Vector2 min, Vector2 max, float radius, Color color);
    // A stroke with round ends.
    Picture& Line(Vector2 from, Vector2 to, float width, Color color);
    // A convex polygon, corners in either turning order.
    Picture& Polygon(const std::vector<Vector2>& corners, Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    // Straight (not premultiplied) RGBA, rows from the top.
    std::vector<uint8_t> Pixels() const;

  private:
    // Lays `top`..`bottom` over the pixels whose signed distance (in picture units, negative
    // inside) `distance(Vector2)` gives, within the bounds min..max.
    template <class Distance>
    void Paint(Vector2 min, Vector2 max, Color top, Color bottom, const Distance& distance);

    int width_;
    int height_;
    std::vector<Color> pixels_;  // premultiplied
};

#pragma once
// An RGB picture drawn in software: filled shapes, thick lines and text in the game's font,
// each kept inside the clip box, and written out as a PNG. Coordinates are pixels from the
// top-left corner, y down; a pixel is covered when its centre lies inside the shape.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Label.h"

class RasterImage {
  public:
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    RasterImage(int width, int height, Color32 background);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel's colour; alpha is always 255.
    Color32 At(int x, int y) const;

    // Later shapes are kept inside `box` (and the picture), until the next call.
    void Clip(const Box& box);
    void ClipToPicture();

    void FillRect(const Box& box, Color32 color);
    // Only the border, `thickness` pixels wide, inside the box.
    void Frame(const Box& box, float thickness, Color32 color);
    void FillCircle(Vector2 centre, float radius, Color32 color);
    void Ring(Vector2 centre, float radius, float thickness, Color32 color);
    // A square standing on its corner, `radius` from the centre to each corner.
    void FillDiamond(Vector2 centre, float radius, Color32 color);
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color32 color);
    // A line `width` pixels wide with round ends.
    void Line(Vector2 from, Vector2 to, float width, Color32 color);

    // Text of `size` pixels from the top of its line to the bottom, aligned in `box` as the
    // alignment says; a box of width 0 does not wrap. Nothing is drawn with an empty atlas.
    void Text(const FontAtlas& font, std::string_view text, const Box& box, float size,
              Color32 color, TextAlignment alignment);
    // The width text of `size` takes on one line.
    static float TextWidth(const FontAtlas& font, std::string_view text, float size);

    // The picture as a PNG file's bytes.
    std::vector<uint8_t> Png() const;
    // Replaces the file whole (a crash leaves the old one); false, with the reason in `error`,
    // when it cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;

  private:
    // Blends `color` over the pixel by `cover` (0..1), inside the clip only.
    void Blend(int x, int y, Color32 color, float cover);
    // Covers each pixel of `box` (clipped) whose centre `inside` accepts.
    template <class Inside>
    void Cover(const Box& box, Color32 color, Inside inside);

    int width_, height_;
    Box clip_;
    std::vector<uint8_t> pixels_;  // RGB, rows from the top
};

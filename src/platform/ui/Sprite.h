#pragma once
// A picture for UI images, a shared asset registered by path ("Sprites/AudioOn"). It carries
// its name, its pixel size and its pixels, given when it is made or painted by a painter the
// first time they are read (so a sprite nobody draws costs nothing); a sprite without pixels is
// drawn as a plain rect in the image's colour.
//
// A sprite with a border is drawn nine-sliced: its corners keep their size (one sprite pixel to
// one unit of the image's rect), its edges stretch along the rect's sides and its middle both
// ways, so a rounded key or plaque stays crisp at any width.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Rect.h"
#include "platform/core/Math.h"

// One piece of a sprite drawn over a rect: where, and which part of the picture (0..1, origin
// top-left as the pixels' rows).
struct SpriteSlice {
    Rect position;
    Rect uv;
};

class Sprite {
  public:
    using Painter = std::function<std::vector<uint8_t>()>;

    Sprite() = default;
    Sprite(std::string name, Vector2 size, std::vector<uint8_t> pixels);
    Sprite(std::string name, Vector2 size, Painter paint);

    std::string name;
    Vector2 size{0, 0};
    // In pixels from the picture's left, bottom, right and top edges; all 0 stretches it whole.
    Vector4 border{0, 0, 0, 0};

    // RGBA, 8 bits a channel, rows from the top: size.x * size.y * 4 bytes, or empty. A buffer of
    // any other length is not drawn, so a half-made picture never reads past its end. Paints
    // them first if the painter has not run yet.
    const std::vector<uint8_t>& pixels() const;
    // Replaces the pixels (a picture drawn again); a painter that has not run is dropped.
    void SetPixels(std::vector<uint8_t> pixels);
    bool HasPixels() const;
    // The pieces that draw the picture over `rect`: one without a border, else up to nine (none
    // of no size). Where the rect is narrower or lower than two borders, both shrink alike.
    int Slice(const Rect& rect, std::array<SpriteSlice, 9>& out) const;

    // Runs the painter if it has not run yet; true when it did.
    bool Paint() const;
    bool painted() const { return !painter_; }

  private:
    mutable Painter painter_;
    mutable std::vector<uint8_t> pixels_;
};

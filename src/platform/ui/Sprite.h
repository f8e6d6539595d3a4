#pragma once
// A picture for UI images, a shared asset registered by path ("Sprites/AudioOn"). It carries
// its name, its pixel size and, once the art has drawn it, its pixels; a sprite without pixels
// is drawn as a plain rect in the image's colour.
//
// A sprite with a border is drawn nine-sliced: its corners keep their size (one sprite pixel to
// one unit of the image's rect), its edges stretch along the rect's sides and its middle both
// ways, so a rounded key or plaque stays crisp at any width.
#include <array>
#include <cstdint>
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
    std::string name;
    Vector2 size{0, 0};
    // RGBA, 8 bits a channel, rows from the top: size.x * size.y * 4 bytes, or empty. A buffer of
    // any other length is not drawn, so a half-made picture never reads past its end.
    std::vector<uint8_t> pixels;
    // In pixels from the picture's left, bottom, right and top edges; all 0 stretches it whole.
    Vector4 border{0, 0, 0, 0};

    bool HasPixels() const;
    // The pieces that draw the picture over `rect`: one without a border, else up to nine (none
    // of no size). Where the rect is narrower or lower than two borders, both shrink alike.
    int Slice(const Rect& rect, std::array<SpriteSlice, 9>& out) const;
};

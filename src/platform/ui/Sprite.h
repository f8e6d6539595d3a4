#pragma once
// A picture for UI images, a shared asset registered by path ("Sprites/AudioOn"). It carries
// its name, its pixel size and, once the art has drawn it, its pixels; a sprite without pixels
// is drawn as a plain rect in the image's colour.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class Sprite {
  public:
    std::string name;
    Vector2 size{0, 0};
    // RGBA, 8 bits a channel, rows from the top: size.x * size.y * 4 bytes, or empty. A buffer of
    // any other length is not drawn, so a half-made picture never reads past its end.
    std::vector<uint8_t> pixels;

    bool HasPixels() const;
};

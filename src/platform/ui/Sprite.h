#pragma once
// A picture for UI images, a shared asset registered by path ("Sprites/AudioOn"). It carries
// its name, its pixel size and its pixels, given when it is made or painted by a painter the
// first time they are read (so a sprite nobody draws costs nothing); a sprite without pixels is
// drawn as a plain rect in the image's colour.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class Sprite {
  public:
    using Painter = std::function<std::vector<uint8_t>()>;

    Sprite() = default;
    Sprite(std::string name, Vector2 size, std::vector<uint8_t> pixels);
    Sprite(std::string name, Vector2 size, Painter paint);

    std::string name;
    Vector2 size{0, 0};

    // RGBA, 8 bits a channel, rows from the top: size.x * size.y * 4 bytes, or empty. A buffer of
    // any other length is not drawn, so a half-made picture never reads past its end. Paints
    // them first if the painter has not run yet.
    const std::vector<uint8_t>& pixels() const;
    // Replaces the pixels (a picture drawn again); a painter that has not run is dropped.
    void SetPixels(std::vector<uint8_t> pixels);
    bool HasPixels() const;

    // Runs the painter if it has not run yet; true when it did.
    bool Paint() const;
    bool painted() const { return !painter_; }

  private:
    mutable Painter painter_;
    mutable std::vector<uint8_t> pixels_;
};

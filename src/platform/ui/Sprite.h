#pragma once
// A picture for UI images, a shared asset registered by path ("Sprites/AudioOn"). It carries
// its name and pixel size; the pixels come with the art.
#include <string>

#include "platform/core/Math.h"

class Sprite {
  public:
    std::string name;
    Vector2 size{0, 0};
};

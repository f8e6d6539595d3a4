#include "Sprite.h"

bool Sprite::HasPixels() const {
    const auto width = static_cast<size_t>(size.x);
    const auto height = static_cast<size_t>(size.y);
    return size.x >= 1 && size.y >= 1 && static_cast<float>(width) == size.x &&
           static_cast<float>(height) == size.y && pixels.size() == width * height * 4;
}

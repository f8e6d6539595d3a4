#include "Sprite.h"

#include <utility>

Sprite::Sprite(std::string name, Vector2 size, std::vector<uint8_t> pixels)
    : name(std::move(name)), size(size), pixels_(std::move(pixels)) {}

Sprite::Sprite(std::string name, Vector2 size, Painter paint)
    : name(std::move(name)), size(size), painter_(std::move(paint)) {}

const std::vector<uint8_t>& Sprite::pixels() const {
    Paint();
    return pixels_;
}

void Sprite::SetPixels(std::vector<uint8_t> pixels) {
    painter_ = nullptr;
    pixels_ = std::move(pixels);
}

bool Sprite::HasPixels() const {
    const auto width = static_cast<size_t>(size.x);
    const auto height = static_cast<size_t>(size.y);
    return size.x >= 1 && size.y >= 1 && static_cast<float>(width) == size.x &&
           static_cast<float>(height) == size.y && pixels().size() == width * height * 4;
}

bool Sprite::Paint() const {
    if (!painter_) return false;
    const Painter paint = std::move(painter_);
    painter_ = nullptr;
    pixels_ = paint();
    return true;
}

#pragma once
// A picture on the canvas, tinted by its colour and placed by the RectTransform on its object.
// Images are what pointers hit: a raycast target takes touches over its rect.
#include "Sprite.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

class Image final : public Component {
  public:
    // A shared asset, alive for the whole program; nullptr draws a plain tinted rect.
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool raycastTarget = true;
};

#pragma once
// A label standing in the world at its object's transform, with the same markup as RichText.
#include "Label.h"

class RichText3D final : public Label {
  public:
    RichText3D() : Label(true) {}
};

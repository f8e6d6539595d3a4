#pragma once
// A plain label on the canvas, placed by its RectTransform; angle brackets are shown as typed.
#include "Label.h"

class Text final : public Label {
  public:
    Text() : Label(false) {}
};

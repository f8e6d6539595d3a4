#pragma once
// A label on the canvas with colour and size markup (see RichTextMarkup.h), placed by its
// RectTransform.
#include "Label.h"

class RichText final : public Label {
  public:
    RichText() : Label(true) {}
};

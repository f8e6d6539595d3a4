#pragma once
// What every text label shares: the text, its colour, size and alignment. The renderer draws a
// label's Runs(); plain labels show their text as it stands, rich ones read their markup.
#include <string>
#include <vector>

#include "TextRun.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Label : public Component {
  public:
    std::string text;
    Color color = Color::white();
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // A rim around the glyphs, so the text reads over a pale sky and bright pieces alike: its
    // width in the label's units (0 draws none) and colour, whose alpha the text's own scales.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0.7f};

    std::vector<TextRun> Runs() const;

  protected:
    explicit Label(bool markup) : markup_(markup) {}

  private:
    bool markup_;
};

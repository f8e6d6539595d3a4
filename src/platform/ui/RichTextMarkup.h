#pragma once
// The markup of rich labels: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> and
// <size=N> ... </size>, nested as deep as wanted. Anything else between angle brackets, or a
// tag whose value does not parse, is ordinary text; a closing tag with nothing open is dropped,
// and an open tag lasts to the end of the text.
#include <string_view>
#include <vector>

#include "TextRun.h"

class RichTextMarkup {
  public:
    // Runs in reading order; runs of one style are merged and empty ones left out. A tag's alpha
    // is multiplied by the label's own, so fading a label fades its coloured words too.
    static std::vector<TextRun> Parse(std::string_view text, Color color, float fontSize);
};

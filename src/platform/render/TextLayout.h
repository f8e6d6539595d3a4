#pragma once
// Lays a label's runs out in its rect: glyph quads in the label's own units (y up), lines
// broken at '\n' and, when the rect has a width, between words that would overflow it (a
// word longer than the whole width stays on its line). Runs of one line share a baseline set by
// the line's largest size; the block is aligned in the rect as the label asks. Text is UTF-8;
// a broken byte sequence shows as '?'.
#include <string_view>
#include <vector>

#include "FontAtlas.h"
#include "platform/core/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextRun.h"

struct GlyphQuad {
    Rect position;  // label units
    Rect uv;        // texture coordinates 0..1, origin top-left
    Color color;
};

class TextLayout {
  public:
    static std::vector<GlyphQuad> Lay(const FontAtlas& font, const std::vector<TextRun>& runs,
                                      TextAlignment alignment, const Rect& rect);

    // Code points of UTF-8 text, U'?' for each byte that does not start a valid sequence.
    static std::vector<char32_t> Decode(std::string_view utf8);
};

#pragma once
// A font baked into one 8-bit coverage texture with stb_truetype: the printable ASCII and
// Latin-1 characters at one pixel height, packed without overlap, plus a white block that flat
// rects sample so that they share the text's texture. Labels of any size scale the baked
// glyphs. A character the atlas lacks is drawn as '?'.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

struct Glyph {
    Rect atlas;         // texels, origin top-left, y down
    Rect quad;          // at the baked size, from the pen on the baseline, y up
    float advance = 0;  // at the baked size
};

class FontAtlas {
  public:
    // Set by the build, which also embeds the font there on the web.
    static constexpr const char* defaultFontPath = LANECHASE_FONT_PATH;

    // Bakes the font in `ttfPath` at `pixelHeight` into an atlas `size` texels square. A file
    // that is missing, is no font or does not fit leaves the atlas empty (ok() false) with one
    // log line: the game then draws no text but runs on.
    explicit FontAtlas(const std::string& ttfPath = defaultFontPath, float pixelHeight = 48,
                       int size = 1024);

    bool ok() const { return !glyphs_.empty(); }
    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // size * size, rows top-down
    float pixelHeight() const { return pixelHeight_; }
    // At the baked size: ascent above the baseline, descent below it (positive), line advance.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }

    // The glyph for a code point, '?' for one the atlas lacks; nullptr when the atlas is empty.
    const Glyph* Find(char32_t codePoint) const;
    bool Has(char32_t codePoint) const;
    // The centre of the white block, in texture coordinates 0..1.
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }

    static constexpr char32_t firstCodePoint = 32;
    static constexpr char32_t lastCodePoint = 255;

  private:
    int size_;
    float pixelHeight_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    float whiteU_ = 0, whiteV_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<Glyph> glyphs_;  // firstCodePoint .. lastCodePoint
    std::vector<bool> present_;
};

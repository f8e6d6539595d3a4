/*
 * Reads a font file whole, packs a white block and then the glyphs into one square texture, and
 * converts stb_truetype's measures into y-up ones at the baked size. Each failure logs one line
 * and returns before glyphs_ is filled, which is what ok() looks at. Lookups index glyphs_ and
 * present_ by code point less firstCodePoint.
 */
#include "FontAtlas.h"

#include <cstdio>
#include <memory>

#include "platform/core/Log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {
constexpr int whiteBlock = 4;
// Empty texels around each glyph, so that the smaller mipmap levels do not blend neighbours.
constexpr int padding = 2;
// Both ends count: 255 - 32 + 1 = 224 slots.
constexpr int glyphCount = FontAtlas::lastCodePoint - FontAtlas::firstCodePoint + 1;

// With stdio rather than a file stream: one read needs no stream buffer or locale, and the page
// carries less of the C++ library.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return {};
    std::vector<unsigned char> bytes;
    unsigned char chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // A read that fails midway gives the same empty result as a file that cannot be opened, so a
    // truncated font is never parsed.
    return std::ferror(file.get()) ? std::vector<unsigned char>{} : bytes;
}
}  // namespace

FontAtlas::FontAtlas(const std::string& ttfPath, float pixelHeight, int size)
    : size_(size), pixelHeight_(pixelHeight) {
    const std::vector<unsigned char> ttf = ReadFile(ttfPath);
    stbtt_fontinfo info;
    // The order matters: stb_truetype reads the bytes without knowing their length, so an empty
    // buffer must be ruled out first.
    if (ttf.empty() || size <= whiteBlock || pixelHeight <= 0 ||
        stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Write("font: cannot read " + ttfPath + "; labels are not drawn");
        return;
    }
    pixels_.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);

    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels_.data(), size, size, 0, padding, nullptr)) {
        Log::Write("font: cannot start packing; labels are not drawn");
        pixels_.clear();
        return;
    }
    // The white block goes first, into the corner, so glyphs pack around it.
    stbrp_rect white{};
    // 4 + 2 * 2 = 8 texels a side; the outer ring stays 0 and keeps glyphs away from the white.
    white.w = whiteBlock + 2 * padding;
    white.h = whiteBlock + 2 * padding;
    stbtt_PackFontRangesPackRects(&pack, &white, 1);

    std::vector<stbtt_packedchar> packed(glyphCount);
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.first_unicode_codepoint_in_range = static_cast<int>(firstCodePoint);
    range.num_chars = glyphCount;
    range.chardata_for_range = packed.data();
    const bool fitted = white.was_packed && stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (!fitted) {
        Log::Write("font: " + ttfPath + " does not fit the atlas; labels are not drawn");
        pixels_.clear();
        return;
    }
    for (int y = 0; y < whiteBlock; ++y) {
        for (int x = 0; x < whiteBlock; ++x)
            pixels_[static_cast<size_t>((white.y + padding + y) * size + white.x + padding + x)] =
                255;
    }
    // The middle of the block, with two white texels to each side: packed at x = 0 in a 1024
    // atlas, u = (0 + 2 + 2) / 1024.
    whiteU_ = (white.x + padding + whiteBlock / 2.0f) / static_cast<float>(size);
    whiteV_ = (white.y + padding + whiteBlock / 2.0f) / static_cast<float>(size);

    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    // Fonts give the descent as a negative number, so it is negated here and subtracted below:
    // 800, -200 and a gap of 50 make a line of 1050 units before scaling.
    descent_ = static_cast<float>(-descent) * scale;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

    glyphs_.resize(glyphCount);
    present_.resize(glyphCount);
    for (int i = 0; i < glyphCount; ++i) {
        const stbtt_packedchar& c = packed[static_cast<size_t>(i)];
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        g.atlas = {static_cast<float>(c.x0), static_cast<float>(c.y0),
                   static_cast<float>(c.x1 - c.x0), static_cast<float>(c.y1 - c.y0)};
        // stb_truetype's offsets run y down from the baseline; ours run y up.
        g.quad = {c.xoff, -c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff};
        g.advance = c.xadvance;
        // Glyph index 0 is the font's missing-character glyph. Its slot is baked all the same, so
        // presence is recorded apart for Find to turn to '?'.
        present_[static_cast<size_t>(i)] =
            stbtt_FindGlyphIndex(&info, static_cast<int>(firstCodePoint) + i) != 0;
    }
}

bool FontAtlas::Has(char32_t codePoint) const {
    return ok() && codePoint >= firstCodePoint && codePoint <= lastCodePoint &&
           present_[codePoint - firstCodePoint];
}

const Glyph* FontAtlas::Find(char32_t codePoint) const {
    if (!ok()) return nullptr;
    if (!Has(codePoint)) codePoint = U'?';
    return &glyphs_[codePoint - firstCodePoint];
}

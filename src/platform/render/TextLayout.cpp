/*
 * Turns text runs into positioned glyph quads. Lay decodes the runs into one flat list of letters,
 * Wrap splits that into lines, and Measure sets pens and heights per line. Only when the total
 * height is known can Lay align the block and walk down it, emitting quads. Letters point at
 * glyphs found through the font, which must outlive the call.
 */
#include "TextLayout.h"

#include <algorithm>

namespace {
struct Letter {
    char32_t codePoint;
    const Glyph* glyph;
    float scale;  // label units per baked pixel
    Color color;
    float x = 0;  // pen position along the line
};

struct Line {
    std::vector<Letter> letters;
    float width = 0;
    float ascent = 0, descent = 0, height = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Sets the pens of a line's letters and its width and heights.
void Measure(Line& line, const FontAtlas& font, float emptyScale) {
    float x = 0;
    // A blank line has no letters to give it a size, so it takes the fallback scale and keeps its
    // height.
    float scale = line.letters.empty() ? emptyScale : 0;
    for (Letter& l : line.letters) {
        l.x = x;
        x += l.glyph->advance * l.scale;
        scale = std::max(scale, l.scale);
    }
    // Trailing spaces do not count towards alignment.
    float width = x;
    // Each trailing space pulls the width back to its own pen: "ab " with advances of 5 measures
    // 10, not 15.
    for (auto it = line.letters.rbegin(); it != line.letters.rend() && IsSpace(it->codePoint); ++it)
        width = it->x;
    line.width = width;
    line.ascent = font.ascent() * scale;
    line.descent = font.descent() * scale;
    line.height = font.lineHeight() * scale;
}

// Breaks letters that overflow `maxWidth` at the last space before them.
std::vector<Line> Wrap(std::vector<Letter> letters, float maxWidth) {
    // Starting with one line means text ending in a newline yields a last, blank line.
    std::vector<Line> lines(1);
    float x = 0;
    size_t lastSpace = SIZE_MAX;  // index in the current line
    for (Letter& letter : letters) {
        if (letter.codePoint == U'\n') {
            lines.emplace_back();
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        Line& line = lines.back();
        const float advance = letter.glyph->advance * letter.scale;
        // Spaces never cause a break, they hang past the edge. With advances of 3 and a width of
        // 13, "ab cd" overflows at d (12 + 3), so c moves down and d follows it.
        if (maxWidth > 0 && !IsSpace(letter.codePoint) && x + advance > maxWidth &&
            lastSpace != SIZE_MAX) {
            Line next;
            next.letters.assign(line.letters.begin() + static_cast<long>(lastSpace) + 1,
                                line.letters.end());
            // Cut only after the tail was copied to the next line; the space itself stays here.
            line.letters.resize(lastSpace + 1);
            x = 0;
            for (const Letter& l : next.letters) x += l.glyph->advance * l.scale;
            lines.push_back(std::move(next));
            lastSpace = SIZE_MAX;
        }
        // Fetched again because adding a line may have reallocated the vector and left the earlier
        // reference dangling.
        Line& current = lines.back();
        if (IsSpace(letter.codePoint)) lastSpace = current.letters.size();
        current.letters.push_back(letter);
        x += advance;
    }
    return lines;
}

float Fraction(TextAlignment a, bool horizontal) {
    // Relies on the enum running row by row, three columns each: value 5 is column 2, row 1,
    // giving 1 across and 0.5 up.
    const int i = static_cast<int>(a);
    const int column = i % 3;
    const int row = i / 3;  // 0 upper, 1 middle, 2 lower
    return horizontal ? column * 0.5f : 1 - row * 0.5f;
}
}  // namespace

std::vector<char32_t> TextLayout::Decode(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte
        // or an impossible lead.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1F)
                     : extra == 2 ? (b & 0x0F)
                                  : (b & 0x07);
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 2) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0,
        // below the 0x80 a two-byte form must reach.
        if (valid && (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            valid = false;
        out.push_back(valid ? c : U'?');
        // After a bad byte only that byte is skipped, so decoding picks up at the next valid
        // start. A cut-off E2 82 gives two question marks.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<GlyphQuad> TextLayout::Lay(const FontAtlas& font, const std::vector<TextRun>& runs,
                                       TextAlignment alignment, const Rect& rect) {
    std::vector<GlyphQuad> quads;
    if (!font.ok() || runs.empty()) return quads;
    std::vector<Letter> letters;
    for (const TextRun& run : runs) {
        if (run.fontSize <= 0) continue;
        const float scale = run.fontSize / font.pixelHeight();
        for (char32_t c : Decode(run.text)) {
            if (c == U'\r') continue;
            // A newline borrows the space's glyph; Wrap consumes it and never stores it in a line.
            letters.push_back({c, font.Find(c == U'\n' ? U' ' : c), scale, run.color});
        }
    }
    if (letters.empty()) return quads;
    // Read before the letters are moved into Wrap.
    const float firstScale = letters.front().scale;
    std::vector<Line> lines = Wrap(std::move(letters), rect.width);
    float blockHeight = 0;
    for (Line& line : lines) {
        Measure(line, font, firstScale);
        blockHeight += line.height;
    }
    // The block's top edge, placed so that the whole block sits in the rect as aligned.
    const float vertical = Fraction(alignment, false);
    // A block 40 high centred in a rect 100 high at y 0 has its top at 40 + 60 * 0.5 = 70 and its
    // foot at 30.
    float top = rect.y + blockHeight + (rect.height - blockHeight) * vertical;
    const float horizontal = Fraction(alignment, true);
    const float texel = 1.0f / static_cast<float>(font.size());
    for (const Line& line : lines) {
        // The gap the line spacing leaves is shared above and below the glyphs.
        const float baseline = top - (line.height - line.ascent - line.descent) / 2 - line.ascent;
        const float left = rect.x + (rect.width - line.width) * horizontal;
        for (const Letter& l : line.letters) {
            const Glyph& g = *l.glyph;
            // Glyphs without an area, such as a blank, need no quad; Measure has already counted
            // their advance.
            if (g.quad.width <= 0 || g.quad.height <= 0) continue;
            GlyphQuad q;
            q.position = {left + l.x + g.quad.x * l.scale, baseline + g.quad.y * l.scale,
                          g.quad.width * l.scale, g.quad.height * l.scale};
            q.uv = {g.atlas.x * texel, g.atlas.y * texel, g.atlas.width * texel,
                    g.atlas.height * texel};
            q.color = l.color;
            quads.push_back(q);
        }
        top -= line.height;
    }
    return quads;
}

/*
 * Turns marked-up label text into runs of one colour and size in a single pass from left to right.
 * Parse finds the candidate tags and hands them to a RunBuilder, which gathers plain text until a
 * tag it accepts ends the stretch. Open colours and sizes lie on two separate stacks whose tops
 * give the current style. A refused tag changes nothing in the builder, so Parse can put its '<'
 * back as text and go on.
 */
#include "RichTextMarkup.h"

#include <cctype>
#include <optional>

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The value after "name=", without optional double quotes; nothing when the tag is another one.
std::optional<std::string_view> TagValue(std::string_view tag, std::string_view name) {
    // The size test asks for at least one character after the '=', so "color=" is no tag, and it
    // also keeps tag[name.size()] in range.
    if (tag.size() <= name.size() + 1 || !EqualsNoCase(tag.substr(0, name.size()), name) ||
        tag[name.size()] != '=')
        return std::nullopt;
    std::string_view value = tag.substr(name.size() + 1);
    // A value of "" becomes empty here and is then refused by both value parsers.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Needs the '#' and exactly six or eight hex digits; names and short forms are refused.
std::optional<Color> ParseHexColor(std::string_view value) {
    if (value.empty() || value[0] != '#') return std::nullopt;
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); i += 2) {
        int high = HexDigit(value[i]);
        int low = HexDigit(value[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Decimal digits with an optional fraction; no sign, no exponent.
std::optional<float> ParseSize(std::string_view value) {
    float whole = 0;
    float scale = 1;
    bool fraction = false;
    bool digits = false;
    for (char c : value) {
        // A second point falls through to the refusal below. For "12.5" whole reaches 12, then
        // scale becomes 0.1 and 5 * 0.1 is added.
        if (c == '.' && !fraction) {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (fraction) {
                scale /= 10;
                whole += static_cast<float>(c - '0') * scale;
            } else {
                whole = whole * 10 + static_cast<float>(c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // A lone "." or an empty value has no digit and is no size; "5." counts as 5.
    if (!digits) return std::nullopt;
    return whole;
}

// Collects text and style changes into runs. Pending text belongs to the style on top of the
// stacks, so a change must call Flush before it touches a stack, or the text before the tag would
// take the new style.
class RunBuilder {
  public:
    RunBuilder(Color color, float fontSize) : baseColor_(color), baseSize_(fontSize) {}

    void Append(std::string_view text) { pending_.append(text); }

    // Ends the pending text's run; returns false for a tag it does not know.
    bool Apply(std::string_view tag) {
        if (EqualsNoCase(tag, "/color")) {
            Flush();
            // With no colour open the tag is still accepted, so it vanishes from the text.
            if (!colors_.empty()) colors_.pop_back();
            return true;
        }
        if (EqualsNoCase(tag, "/size")) {
            Flush();
            if (!sizes_.empty()) sizes_.pop_back();
            return true;
        }
        if (auto value = TagValue(tag, "color")) {
            // The value is parsed before Flush, so a refused tag leaves the pending text and the
            // stacks as they were.
            auto color = ParseHexColor(*value);
            if (!color) return false;
            Flush();
            colors_.push_back(*color);
            return true;
        }
        if (auto value = TagValue(tag, "size")) {
            auto size = ParseSize(*value);
            if (!size) return false;
            Flush();
            sizes_.push_back(*size);
            return true;
        }
        return false;
    }

    std::vector<TextRun> Finish() {
        Flush();
        return std::move(runs_);
    }

  private:
    void Flush() {
        if (pending_.empty()) return;
        Color color = baseColor_;
        if (!colors_.empty()) {
            color = colors_.back();
            // A tag's alpha of 0.5 on a label at 0.5 is drawn at 0.25. The base colour itself is
            // not multiplied, as it already holds the label's alpha.
            color.a *= baseColor_.a;
        }
        float size = sizes_.empty() ? baseSize_ : sizes_.back();
        // In "a<color=#FF0000></color>b" the tags enclose nothing, so b meets a run of its own
        // style and the two become one run "ab".
        if (!runs_.empty() && runs_.back().color == color && runs_.back().fontSize == size) {
            runs_.back().text += pending_;
        } else {
            runs_.push_back(TextRun{pending_, color, size});
        }
        pending_.clear();
    }

    Color baseColor_;
    float baseSize_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::string pending_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichTextMarkup::Parse(std::string_view text, Color color, float fontSize) {
    RunBuilder builder(color, fontSize);
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            builder.Append(text.substr(i));
            break;
        }
        builder.Append(text.substr(i, open - i));
        size_t close = text.find('>', open + 1);
        // A '<' that starts no complete tag is text; the scan goes on right after it, so a
        // real tag that follows still counts.
        size_t nextOpen = text.find('<', open + 1);
        // When there is no further '<', nextOpen is npos, the largest value, and the comparison
        // holds. In "a<b<size=20>" the first '<' meets another before any '>', so it stays text
        // and the size tag still counts.
        if (close != std::string_view::npos && close < nextOpen &&
            builder.Apply(text.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            builder.Append("<");
            // Going on one past the '<' moves the scan forward even when the tag is refused, so
            // the loop ends.
            i = open + 1;
        }
    }
    return builder.Finish();
}

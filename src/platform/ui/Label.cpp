/*
 * Builds the runs to draw: parsed markup, or one plain run, none when empty.
 */
#include "Label.h"

#include "RichTextMarkup.h"

std::vector<TextRun> Label::Runs() const {
    if (markup_) return RichTextMarkup::Parse(text, color, fontSize);
    if (text.empty()) return {};
    return {TextRun{text, color, fontSize}};
}

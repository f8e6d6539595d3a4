/*
 * Checks how a label's text becomes runs, each a piece of text with one colour and one size. The
 * parser is given a base colour and size, which apply outside the tags; the second test then
 * checks which label classes use it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichText3D.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/Text.h"

namespace {
// The alpha of 0.5 shows that a tag's alpha is multiplied in: #00ff0080 gives 128 / 255 * 0.5,
// about 0.25.
const Color base(0.2f, 0.4f, 0.6f, 0.5f);
const Color red(1, 0, 0, 0.5f);  // a tag's alpha times the label's
}  // namespace

// Colours and sizes nest: a closing tag brings back the value from before its opening one and
// leaves the other kind alone. Neighbouring pieces of equal style join into one run, and a run
// without text is left out. A tag that cannot be read, such as a named colour, a three-digit one
// or a negative size, stays in the text as typed, while a stray closing tag vanishes.
TEST(RichTextMarkup, ParsesColourAndSizeIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", base, 36}}},
        {"a<color=#FF0000>b</color>c", {{"a", base, 36}, {"b", red, 36}, {"c", base, 36}}},
        {"<color=#00ff0080>half", {{"half", Color(0, 1, 0, 128 / 255.0f * 0.5f), 36}}},
        {"<COLOR=\"#FF0000\">r</Color>", {{"r", red, 36}}},
        {"<size=128>x8.5</size> ok", {{"x8.5", base, 128}, {" ok", base, 36}}},
        {"<size=1.5>s", {{"s", base, 1.5f}}},
        {"<color=#FF0000>r<size=10>s</size>t</color>u",
         {{"r", red, 36}, {"s", red, 10}, {"t", red, 36}, {"u", base, 36}}},
        {"<color=#FF0000>a<color=#0000FF>b</color>c",
         {{"a", red, 36}, {"b", Color(0, 0, 1, 0.5f), 36}, {"c", red, 36}}},
        {"same<size=36>size</size>merged", {{"samesizemerged", base, 36}}},
        {"<b>bold</b>", {{"<b>bold</b>", base, 36}}},
        {"<color=red>named", {{"<color=red>named", base, 36}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", base, 36}}},
        {"<color=#FFF>x", {{"<color=#FFF>x", base, 36}}},
        {"<size=-3>x<size=>y", {{"<size=-3>x<size=>y", base, 36}}},
        {"</color></size>stray", {{"stray", base, 36}}},
        {"a < b > c", {{"a < b > c", base, 36}}},
        {"1 <2<size=5>x", {{"1 <2", base, 36}, {"x", base, 5}}},
        {"open <size=5", {{"open <size=5", base, 36}}},
        {"<size=20></size>", {}},
        {"line\n<size=20>two", {{"line\n", base, 36}, {"two", base, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.runs, RichTextMarkup::Parse(c.text, base, 36));
    }
}

TEST(Labels, OnlyRichLabelsReadMarkup) {
    Scene scene;
    GameObject& object = scene.CreateObject("Labels");
    auto& text = object.AddComponent<Text>();
    auto& rich = object.AddComponent<RichText>();
    auto& world = object.AddComponent<RichText3D>();
    // All three get the same input through the base class, so a difference in the runs comes from
    // the class alone.
    for (Label* label : std::vector<Label*>{&text, &rich, &world}) {
        label->text = "<size=50>x";
        label->color = base;
        // The tag's 50 replaces this in the rich labels; the plain one shows the tag as text at
        // 20.
        label->fontSize = 20;
    }
    EXPECT_EQ((std::vector<TextRun>{{"<size=50>x", base, 20}}), text.Runs());
    EXPECT_EQ((std::vector<TextRun>{{"x", base, 50}}), rich.Runs());
    EXPECT_EQ((std::vector<TextRun>{{"x", base, 50}}), world.Runs());
    // The first plain label on an object is never a rich one.
    EXPECT_EQ(&text, object.GetComponent<Text>());
    EXPECT_EQ(&rich, object.GetComponent<RichText>());
}

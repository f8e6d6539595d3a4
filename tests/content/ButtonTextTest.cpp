// Every caption and price on a button of the real scene, laid out in the game's font, keeps
// clear of the button's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/FreshGame.h"

namespace {
class ButtonText : public FreshGame {};

// Walks the subtree depth-first and appends to `found` without clearing it, so the caller passes
// an empty vector. The starting transform counts too, and nothing is skipped for being inactive.
void Labels(Transform& t, std::vector<const Label*>& found) {
    if (const Label* label = t.gameObject().GetComponent<Label>()) found.push_back(label);
    for (Transform* child : t.children()) Labels(*child, found);
}

// Goes on below a button it has found, so a button nested in another is listed as well, and its
// labels are then held to both faces.
void Buttons(Transform& t, std::vector<Transform*>& found) {
    if (t.gameObject().GetComponent<Button>()) found.push_back(&t);
    for (Transform* child : t.children()) Buttons(*child, found);
}

TEST_F(ButtonText, NoTextTouchesItsButtonsEdge) {
    PlayerData record = GameSession::NewRecord(1);
    Start(record, 11);
    static const FontAtlas font;
    ASSERT_TRUE(font.ok());
    std::vector<Transform*> buttons;
    Buttons(scene->Find("PlayerInterface")->transform(), buttons);
    int captions = 0;
    for (Transform* button : buttons) {
        // The margin comes from the height for the sides too: a face 300 wide and 100 high keeps
        // 20 clear all round, leaving 260 by 60 for text.
        const Rect face = button->gameObject().GetComponent<RectTransform>()->screenRect();
        // A fifth of the button's height clear on every side: clear of the rounded rim.
        const float margin = face.height / 5;
        std::vector<const Label*> labels;
        Labels(*button, labels);
        for (const Label* label : labels) {
            const RectTransform& rt = *label->gameObject().GetComponent<RectTransform>();
            for (const GlyphQuad& q :
                 TextLayout::Lay(font, label->Runs(), label->alignment, rt.rect())) {
                // The quads are laid out in the label's own rectangle, so their corners go through
                // its transform before they are compared with the screen rectangle.
                const Transform& at = label->transform();
                const Vector3 low = at.TransformPoint(Vector3(q.position.min(), 0));
                const Vector3 high = at.TransformPoint(Vector3(q.position.max(), 0));
                const std::string where = button->gameObject().name + ": \"" + label->text + "\"";
                // Taking the min and max of both corners keeps the check right if the transform
                // swaps their order on an axis.
                EXPECT_GE(std::min(low.x, high.x), face.x + margin) << where;
                EXPECT_LE(std::max(low.x, high.x), face.max().x - margin) << where;
                EXPECT_GE(std::min(low.y, high.y), face.y + margin) << where;
                EXPECT_LE(std::max(low.y, high.y), face.max().y - margin) << where;
            }
            if (!label->text.empty()) ++captions;
        }
    }
    // Without this count the test would pass having checked nothing, were no buttons or only empty
    // labels found.
    EXPECT_GE(captions, 5) << "PLAY, UNLOCK, its price, RETRY and NEXT at least";
}
}  // namespace

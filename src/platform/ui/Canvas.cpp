#include "Canvas.h"

#include <algorithm>

#include "EventSystem.h"
#include "RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace {
bool Usable(int width, int height) {
    return width > 0 && height > 0;
}

// The screen's insets where they leave a safe area, else none.
ScreenInsets UsableInsets() {
    const ScreenInsets& in = Screen::safeInsets;
    const bool fits = in.left >= 0 && in.right >= 0 && in.top >= 0 && in.bottom >= 0 &&
                      in.left + in.right < Screen::width && in.top + in.bottom < Screen::height;
    return fits ? in : ScreenInsets{};
}

Rect SafeArea(const ScreenInsets& in) {
    return {static_cast<float>(in.left), static_cast<float>(in.bottom),
            static_cast<float>(Screen::width - in.left - in.right),
            static_cast<float>(Screen::height - in.top - in.bottom)};
}

// Moves the children of `transform` so that they keep their anchored positions when the rect
// their parent places them in goes from `before` to `after`; recurses with their own rects.
void Follow(Transform& transform, const Rect& before, const Rect& after) {
    for (Transform* child : transform.children()) {
        RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;  // a plain object keeps its local placement, and so do its children
        Vector2 shift = rt->ReferencePoint(after) - rt->ReferencePoint(before);
        child->localPosition.x += shift.x;
        child->localPosition.y += shift.y;
        Follow(*child, rt->RectIn(before), rt->RectIn(after));
    }
}
}  // namespace

Canvas::Canvas()
    : area_(Usable(Screen::width, Screen::height) ? SafeArea(UsableInsets())
                                                  : Rect{0, 0, referenceWidth, referenceHeight}),
      insets_(Usable(Screen::width, Screen::height) ? UsableInsets() : ScreenInsets{}) {}

void Canvas::Awake() {
    Refresh();
    gameObject().scene().System<EventSystem>().Register(*this);
}

void Canvas::OnDestroy() {
    if (EventSystem* events = gameObject().scene().FindSystem<EventSystem>())
        events->Unregister(*this);
}

float Canvas::scaleFactor() const {
    // The whole reference screen fits: a wide screen (a tablet, a desktop window) is scaled by
    // its height and its root grows wider instead, so that nothing falls off its bottom.
    return std::min(area_.width / referenceWidth, area_.height / referenceHeight);
}

Rect Canvas::rect() const {
    const float scale = scaleFactor();
    return {0, 0, area_.width / scale, area_.height / scale};
}

void Canvas::Refresh() {
    if (Usable(Screen::width, Screen::height)) {
        insets_ = UsableInsets();
        const Rect area = SafeArea(insets_);
        if (area != area_) {
            Rect before = rect();
            area_ = area;
            Follow(transform(), before, rect());
        }
    }
    float scale = scaleFactor();
    transform().localPosition = Vector3(area_.x, area_.y, 0);
    transform().localScale = Vector3(scale, scale, scale);
}

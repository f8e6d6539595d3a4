#include "Canvas.h"

#include "EventSystem.h"
#include "RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace {
bool Usable(int width, int height) {
    return width > 0 && height > 0;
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
    : screen_(Usable(Screen::width, Screen::height) ? Vector2(Screen::width, Screen::height)
                                                    : Vector2(referenceWidth, referenceHeight)) {}

void Canvas::Awake() {
    Refresh();
    gameObject().scene().System<EventSystem>().Register(*this);
}

void Canvas::OnDestroy() {
    if (EventSystem* events = gameObject().scene().FindSystem<EventSystem>())
        events->Unregister(*this);
}

float Canvas::scaleFactor() const {
    return screen_.x / referenceWidth;
}

Rect Canvas::rect() const {
    return {0, 0, referenceWidth, screen_.y / scaleFactor()};
}

void Canvas::Refresh() {
    if (Usable(Screen::width, Screen::height)) {
        Vector2 screen(Screen::width, Screen::height);
        if (screen != screen_) {
            Rect before = rect();
            screen_ = screen;
            Follow(transform(), before, rect());
        }
    }
    float scale = scaleFactor();
    transform().localPosition = Vector3(0, 0, 0);
    transform().localScale = Vector3(scale, scale, scale);
}

#pragma once
// Placement of a UI element inside its parent's rect. The element's rect is sized from the
// parent's by the anchors plus sizeDelta and hangs on its pivot; the pivot sits at the
// transform's local x and y. The anchored position is the same placement seen from the anchor
// reference point, so moving an element by either keeps the other in step. A parent without a
// RectTransform counts as a rect of size zero at its origin; the canvas root's rect is the
// screen in reference units (Canvas.h).
#include "Rect.h"
#include "platform/core/Component.h"

class Transform;

class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The pivot's offset, in the parent's units, from the point of the anchor rect at the
    // pivot's fractions (the anchor itself when both anchors coincide).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // In this object's own space, relative to its pivot.
    Rect rect() const;
    // The rect an image on this object is drawn and touched over: rect(), reaching on to the
    // screen's edge on each side that lies on the edge of the canvas's safe area, so that a
    // panel or a bar that meets it goes on under a notch or the home bar. Turned elements keep
    // their rect.
    Rect drawnRect() const;
    // In screen pixels: the bounds of the rect's corners as the world sees them.
    Rect screenRect() const;
    // Over drawnRect(); exact for rotated and scaled elements; a rect scaled to nothing contains
    // no point.
    bool ContainsScreenPoint(Vector2 point) const;

    // The rect of the space that `transform`'s children are placed in.
    static Rect RectOf(const Transform& transform);
    // The anchor reference point of an element with these anchors and pivot in `parentRect`.
    Vector2 ReferencePoint(const Rect& parentRect) const;
    // This element's own rect if its parent's rect were `parentRect`.
    Rect RectIn(const Rect& parentRect) const;
};

/*
 * Works out where a UI element lies from its parent's rect, its anchors, pivot and sizeDelta, and
 * tests points against it. Rects are computed on each call by climbing through the parents until a
 * canvas, a parent without a RectTransform or the root ends the climb. The position lives in the
 * transform's local x and y, and the anchored position is converted from and to them. Screen
 * queries carry the local rect through the world matrix.
 */
#include "RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "platform/core/GameObject.h"

namespace {
Rect ParentRect(const Transform& transform) {
    const Transform* parent = transform.parent();
    return parent ? RectTransform::RectOf(*parent) : Rect{};
}
}  // namespace

Rect RectTransform::RectOf(const Transform& transform) {
    const GameObject& owner = transform.gameObject();
    // The canvas is asked first, so on an object with both components its rect wins, as it does in
    // rect().
    if (const Canvas* canvas = owner.GetComponent<Canvas>()) return canvas->rect();
    if (const RectTransform* rt = owner.GetComponent<RectTransform>()) return rt->rect();
    return Rect{};
}

Vector2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    // With a parent starting at x -400 and 800 wide, anchors 0.25 and 0.75 and pivot 0, x is -400
    // + 800 * 0.25 = -200.
    return parentRect.min() + parentRect.size() * glm::mix(anchorMin, anchorMax, pivot);
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // Anchors 0 and 1 with sizeDelta -20 in a parent 800 wide give 800 * 1 - 20 = 780; pivot 0.5
    // then puts the left edge at -390.
    Vector2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& local = transform().localPosition;
    return Vector2(local.x, local.y) - ReferencePoint(ParentRect(transform()));
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector2 local = ReferencePoint(ParentRect(transform())) + position;
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->rect();
    return RectIn(ParentRect(transform()));
}

Rect RectTransform::drawnRect() const {
    Rect local = rect();
    const Transform* top = &transform();
    while (top->parent()) top = top->parent();
    const Canvas* canvas = top->gameObject().GetComponent<Canvas>();
    if (!canvas) return local;
    const ScreenInsets& in = canvas->insets();
    const Matrix4x4 m = transform().localToWorldMatrix();
    const float sx = m[0][0], sy = m[1][1];
    // The edge tests below hold for unturned elements of positive scale; the negated comparisons
    // turn away a NaN scale too.
    if (m[0][1] != 0 || m[1][0] != 0 || !(sx > 0) || !(sy > 0)) return local;
    const Rect& area = canvas->area();
    // Within half a pixel: placements in reference units seldom land exactly.
    auto on = [](float a, float b) { return std::abs(a - b) < 0.5f; };
    const float left = m[3][0] + local.x * sx, right = m[3][0] + local.max().x * sx;
    const float bottom = m[3][1] + local.y * sy, top_ = m[3][1] + local.max().y * sy;
    float x0 = local.x, x1 = local.max().x, y0 = local.y, y1 = local.max().y;
    // Insets are divided by the scale to get local units: 90 at scale 3 moves the edge out by 30.
    if (on(left, area.x)) x0 -= static_cast<float>(in.left) / sx;
    if (on(right, area.max().x)) x1 += static_cast<float>(in.right) / sx;
    if (on(bottom, area.y)) y0 -= static_cast<float>(in.bottom) / sy;
    if (on(top_, area.max().y)) y1 += static_cast<float>(in.top) / sy;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::screenRect() const {
    Rect local = rect();
    // Starting from infinities lets the first corner set both bounds; on a turned rect any corner
    // may be the extreme one.
    Vector2 low(INFINITY, INFINITY);
    Vector2 high(-INFINITY, -INFINITY);
    for (Vector2 corner : {local.min(), Vector2(local.max().x, local.y),
                           Vector2(local.x, local.max().y), local.max()}) {
        Vector3 world = transform().TransformPoint(Vector3(corner, 0));
        low = glm::min(low, Vector2(world));
        high = glm::max(high, Vector2(world));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    // The screen is the world's x-y plane seen along z, so only the transform's 2D part counts:
    // solve point = origin + u * xAxis + v * yAxis for the local (u, v).
    Matrix4x4 m = transform().localToWorldMatrix();
    Vector2 xAxis(m[0]);
    Vector2 yAxis(m[1]);
    Vector2 d = point - Vector2(m[3]);
    float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (det == 0 || !std::isfinite(det)) return false;
    // At scale 2 without rotation the determinant is 4, so an offset of (10, 6) becomes (10 * 2 /
    // 4, 2 * 6 / 4) = (5, 3), measured from the pivot as drawnRect() is.
    Vector2 local((d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det);
    return drawnRect().Contains(local);
}

/*
 * Each frame the canvases are placed first, then the frame's touches are walked in order and
 * turned into pointer events. A touch that begins is hit-tested through the object trees of the
 * registered canvases, and the object hit is remembered under the finger's id until that finger
 * ends or is cancelled. The same hit test answers the queries about buttons and about pointers
 * over the UI, while key targets are found by a similar walk that ignores position. Canvases are
 * held as plain pointers, so each must unregister before it dies.
 */
#include "EventSystem.h"

#include <algorithm>

#include "Button.h"
#include "Canvas.h"
#include "Image.h"
#include "PointerEvent.h"
#include "RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {
// Depth first in drawing order, so the last hit is the one drawn on top.
void RaycastBelow(const GameObject& object, Vector2 point, Image*& top) {
    if (!object.activeInHierarchy()) return;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        for (const auto& c : object.components()) {
            auto* image = dynamic_cast<Image*>(c.get());
            if (image && image->enabled && image->raycastTarget && rt->ContainsScreenPoint(point))
                top = image;
        }
    }
    // Children are searched even when the parent's rect misses the point, so an element that
    // sticks out of its parent can still be hit.
    for (const Transform* child : object.transform().children())
        RaycastBelow(child->gameObject(), point, top);
}

void KeyTargetBelow(const GameObject& object, KeyTarget::Role role, const RectTransform*& last) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    // An element may carry a target for each of several roles.
    for (const auto& c : object.components()) {
        const auto* target = dynamic_cast<const KeyTarget*>(c.get());
        if (target && target->enabled && target->role == role && rt) last = rt;
    }
    for (const Transform* child : object.transform().children())
        KeyTargetBelow(child->gameObject(), role, last);
}

// Handlers may switch objects off or add components; what they add hears the next event.
void Send(GameObject& object, PointerEvent& event, void (Component::*handler)(PointerEvent&)) {
    // The handlers run over a copy of the list, so a component added by one cannot disturb the
    // loop. The enabled check comes just before each call, so a handler that switches the object
    // off silences the receivers after it.
    std::vector<Component*> receivers;
    for (const auto& c : object.components()) receivers.push_back(c.get());
    for (Component* c : receivers) {
        if (c->isActiveAndEnabled()) (c->*handler)(event);
    }
}
}  // namespace

EventSystem::EventSystem(Scene& /*scene*/) {}

void EventSystem::Register(Canvas& canvas) {
    // Registration order serves as drawing order: in Raycast a hit in a later canvas replaces one
    // in an earlier canvas.
    canvases_.push_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

Image* EventSystem::Raycast(Vector2 screenPoint) const {
    Image* top = nullptr;
    for (const Canvas* canvas : canvases_) RaycastBelow(canvas->gameObject(), screenPoint, top);
    return top;
}

bool EventSystem::IsButtonAt(Vector2 screenPoint) const {
    // Only the top-most image counts, so a plain raycast target lying over a button makes the
    // answer false.
    const Image* hit = Raycast(screenPoint);
    const Button* button = hit ? hit->gameObject().GetComponent<Button>() : nullptr;
    return button && button->enabled && button->interactable;
}

std::optional<Vector2> EventSystem::KeyTargetCentre(KeyTarget::Role role) const {
    const RectTransform* last = nullptr;
    for (const Canvas* canvas : canvases_) KeyTargetBelow(canvas->gameObject(), role, last);
    if (!last) return std::nullopt;
    return last->screenRect().center();
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    if (!Scene::HasCurrent()) return false;
    const EventSystem* events = Scene::Current().FindSystem<EventSystem>();
    if (!events) return false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        if (pointerId == -1 ? i == 0 : touch.fingerId == pointerId)
            return events->Raycast(touch.position) != nullptr;
    }
    return false;
}

void EventSystem::OnInput() {
    // Placement comes before dispatch, so that touches are tested against this frame's screen size
    // and insets.
    for (Canvas* canvas : canvases_) canvas->Refresh();
    Dispatch();
}

void EventSystem::Dispatch() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.pointerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            // A finger id seen again after the host lost the finger presses afresh.
            if (press != presses_.end()) presses_.erase(press);
            Image* hit = Raycast(touch.position);
            // No press is recorded here, so this finger's later end finds none and sends nothing,
            // even over a button.
            if (!hit) continue;
            GameObject& object = hit->gameObject();
            presses_.push_back({touch.fingerId, Ref<GameObject>(object)});
            PointerEvent event{touch.fingerId, touch.position, &object, &object, false};
            Send(object, event, &Component::OnPointerDown);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (press == presses_.end()) continue;
            GameObject* object = press->pressed.get();
            // The object is taken out first because erasing invalidates `press`; the entry goes
            // even when the object has been destroyed.
            presses_.erase(press);
            if (!object) continue;
            // Hit again at the release point: a finger that went down on A and lifts over B sends
            // A an event with `hovered` B, which a Button on A does not count as a click.
            Image* over = Raycast(touch.position);
            PointerEvent event{touch.fingerId, touch.position, object,
                               over ? &over->gameObject() : nullptr,
                               touch.phase == TouchPhase::Canceled};
            Send(*object, event, &Component::OnPointerUp);
        }
    }
}

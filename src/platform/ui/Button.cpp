/*
 * Keeps one pressing pointer: a second finger's down replaces the first, whose release then no
 * longer clicks.
 */
#include "Button.h"

#include "PointerEvent.h"

void Button::OnPointerDown(PointerEvent& event) {
    pressedBy_ = interactable ? event.pointerId : noPointer;
}

void Button::OnPointerUp(PointerEvent& event) {
    if (event.pointerId != pressedBy_) return;
    pressedBy_ = noPointer;
    if (!interactable || event.canceled || event.hovered != &gameObject()) return;
    if (onClick) onClick();
}

#include "game/SelectButton.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvent.h"

namespace {
// Canvas units of finger travel up to which a release is a tap, not a swipe.
constexpr float tapTolerance = 10.8f;
// Seconds a button refuses another pick, against a double tap.
constexpr float recovery = 0.2f;

// The event's own finger may not be touch 0; the shop follows touch 0 throughout.
Vector3 FirstTouch() {
    const Vector2 position = Input::GetTouch(0).position;
    return Vector3(position.x, position.y, 0);
}
}  // namespace

void SelectButton::Update() {
    if (recoveryTime > 0) recoveryTime -= Time::deltaTime;
}

void SelectButton::OnPointerDown(PointerEvent& /*event*/) {
    previousPosition = FirstTouch();
    picker->BeginSwipe(previousPosition.x);
}

void SelectButton::OnPointerUp(PointerEvent& event) {
    if (event.canceled) return;
    if (glm::distance(FirstTouch(), previousPosition) / picker->CanvasScale() > tapTolerance) {
        return;
    }
    if (!picker->CanPick(characterId)) return;
    if (recoveryTime > 0) return;

    recoveryTime = recovery;
    picker->Pick(characterId);
}

#pragma once
// A pressable element: it clicks when a pointer goes down on its object and comes up over it
// again, interactable at both moments. Put it beside the Image that takes the touches.
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

class Button final : public Component {
  public:
    bool interactable = true;
    // What the images of an enabled button that is not interactable, and of all under it, are
    // tinted by, so that a button that cannot be pressed looks so; its labels stay as they are.
    static constexpr Color disabledTint{0.55f, 0.55f, 0.55f, 0.75f};
    // Bound by the scene to a handler of the game.
    std::function<void()> onClick;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

  private:
    static constexpr int noPointer = -2;
    int pressedBy_ = noPointer;
};

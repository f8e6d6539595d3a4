#pragma once
// A pressable element: it clicks when a pointer goes down on its object and comes up over it
// again, interactable at both moments. Put it beside the Image that takes the touches.
#include <functional>

#include "platform/core/Component.h"

class Button final : public Component {
  public:
    bool interactable = true;
    // Bound by the scene to a handler of the game.
    std::function<void()> onClick;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

  private:
    static constexpr int noPointer = -2;
    int pressedBy_ = noPointer;
};

#pragma once
// Marks the element that a key presses for a person without a touch screen: `Confirm` (Enter or
// Space) for a screen's main button, `Cancel` (Escape) for its way back, `Pause` (P) for a
// pause and its resume. An element may carry one target of each of several roles. A host with keys
// taps the centre of the shown one, as a finger would, so the screen's rules stay the finger's. The
// element needs a RectTransform; it need not be a button (a screen started by a tap anywhere
// marks its clear middle).
#include "platform/core/Component.h"

class KeyTarget final : public Component {
  public:
    enum class Role { Confirm, Cancel, Pause };
    Role role = Role::Confirm;
};

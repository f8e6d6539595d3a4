#pragma once
// The component on each character button of the shop; its page position, colours and the shop
// it picks for are set when the pages are built. A finger that goes down on it starts the shop's
// page swipe; one that comes up again without having travelled picks its character, if owned
// and not in play.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// What a character button asks of the shop that made it.
class CharacterPicker {
  public:
    // A finger went down on a button at screen x `x`: the swipe begins there.
    virtual void BeginSwipe(float x) = 0;
    // The character `characterId` is owned and not in play.
    virtual bool CanPick(int32_t characterId) const = 0;
    // Screen pixels per canvas unit.
    virtual float CanvasScale() const = 0;
    // The swipe ends in a pick of `characterId`.
    virtual void Pick(int32_t characterId) = 0;

  protected:
    ~CharacterPicker() = default;
};

class SelectButton : public Component {
  private:
    // Touch 0 when the finger went down on this button, screen pixels.
    Vector3 previousPosition{0, 0, 0};
    // Seconds before this button accepts another pick.
    float recoveryTime = 0;

  public:
    // The character index this button stands for.
    int32_t characterId = 0;
    CharacterPicker* picker = nullptr;

    void Update() override;
    void OnPointerDown(PointerEvent& event) override;
    // A release that the system cancelled picks nothing.
    void OnPointerUp(PointerEvent& event) override;
};

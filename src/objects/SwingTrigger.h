#pragma once
// A swing bar: the LongHand runner swings from bar to bar, out of the player's control.
#include "platform/core/Component.h"

class SwingTrigger : public Component {
  public:
    // Hangs from a post on the course's left; the runner holds it with the left hand.
    bool isLeft = false;
    // The last bar of its segment, which sets the runner down again.
    bool isEnd = false;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // Sets the runner back to running shortly after the last bar, unless control went again.
    Sequence Grounding();

  private:
    // The player hangs on this bar.
    bool swinged = false;
};

#pragma once
// How an animator picks what to play: named states, each a clip played at a speed, and
// transitions keyed by integer parameters. When an animator's SetInteger changes a parameter to
// a value that a transition lists, the animator enters that transition's state at once, from its
// start, unless it is already in it; values no transition lists leave the state as it is. The
// first state is the one an animator starts in. There are no cross-fades: a new state's first
// pose replaces the old one. Controllers are shared assets, e.g. "Animators/PlayerNormal".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimationClip.h"

class AnimatorController {
  public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // none: the state poses nothing
        float speed = 1;
    };
    struct Transition {
        std::string parameter;
        int value = 0;
        std::string state;
    };

    std::string name;
    std::vector<State> states;
    std::vector<Transition> transitions;

    // Index into states, or -1.
    int FindState(std::string_view stateName) const;
    // The state a parameter's new value leads to, or -1.
    int StateFor(std::string_view parameter, int value) const;
};

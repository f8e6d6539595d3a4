/*
 * Looks states up by name and transitions by parameter and value, front to back, so the first
 * match wins. A transition naming an unknown state also gives -1.
 */
#include "AnimatorController.h"

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::StateFor(std::string_view parameter, int value) const {
    for (const Transition& t : transitions) {
        if (t.parameter == parameter && t.value == value) return FindState(t.state);
    }
    return -1;
}

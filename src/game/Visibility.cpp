#include "game/Visibility.h"

#include "platform/core/Time.h"

void Visibility::OnVisibilityChanged(bool isGameShown) {
    gameShown = isGameShown;
    Time::timeScale = isGameShown ? 1.0f : 0.0f;
}

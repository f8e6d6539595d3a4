#pragma once
// Whether touch 0 is over a UI element, asked for the default pointer and for touch pointer 0, as
// a phone may answer either. A touch that begins elsewhere steers, starts the run, or swipes the
// shop's pages.
#include "platform/ui/EventSystem.h"

inline bool IsPointerOverUI() {
    return EventSystem::IsPointerOverUI(-1) || EventSystem::IsPointerOverUI(0);
}

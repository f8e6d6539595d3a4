#include "run/RunState.h"

void RunState::Awake() {
    Instance = this;
}

void RunState::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

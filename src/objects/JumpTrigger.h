#pragma once
// Makes the Tall runner jump clear of a low obstacle piece entering its volume.
#include "platform/core/Component.h"

class JumpTrigger : public Component {};

#pragma once
// An object's handle as one number, for keeping objects apart in maps and sets: no other object
// ever has the same one, also after this one is gone.
#include <cstdint>

#include "platform/core/Object.h"

inline uint64_t HandleKey(Object::Handle h) {
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

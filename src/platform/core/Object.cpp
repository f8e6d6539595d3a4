/*
 * Gives each Object a table slot and turns handles back into pointers, reusing the most recently
 * freed slot first.
 */
#include "Object.h"

#include "EngineContext.h"

namespace {
using SlotTable = EngineContext::ObjectTable;
using Slot = SlotTable::Slot;

SlotTable& Table() {
    return Engine::Context().objects;
}
}  // namespace

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].target = this;
    handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[handle_.index];
    s.target = nullptr;
    // A handle {5, 1} stops matching once slot 5 reaches generation 2, even after a new Object
    // moves in. Wrapping skips 0, which names no live Object.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(handle_.index);
}

Object* Object::Resolve(Handle h) {
    const SlotTable& t = Table();
    // A default Handle has index 0 and ends here.
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.target : nullptr;
}

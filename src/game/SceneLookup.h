#pragma once
// What the controller takes from the scene and the templates. Both are code of this game, so a
// piece they lack is a programming error, not bad data: the program ends naming it.
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace SceneLookup {

// An active object by path from a root object.
GameObject& Global(std::string_view path);
// An object by path below `parent`, active or not.
GameObject& Below(const GameObject& parent, std::string_view path);

template <class T>
T& Need(T* component, const GameObject& on) {
    if (!component) Log::Fatal("\"" + on.name + "\" lacks a component the game needs");
    return *component;
}

// The component on the object itself.
template <class T>
T& Own(const GameObject& object) {
    return Need(object.GetComponent<T>(), object);
}

}  // namespace SceneLookup

/*
 * Turns path lookups that may find nothing into references: a failed one ends the program with the
 * path in the message, so callers need no null test.
 */
#include "game/SceneLookup.h"

#include <string>

#include "platform/core/Transform.h"

namespace SceneLookup {

GameObject& Global(std::string_view path) {
    GameObject* found = GameObject::Find(path);
    if (!found) Log::Fatal("the scene has no active object \"" + std::string(path) + "\"");
    return *found;
}

GameObject& Below(const GameObject& parent, std::string_view path) {
    Transform* found = parent.transform().Find(path);
    if (!found) Log::Fatal("\"" + parent.name + "\" has no \"" + std::string(path) + "\" below it");
    return found->gameObject();
}

}  // namespace SceneLookup

#pragma once
// The game's context in one scene: the game's state and its events, and the one live object of
// each class that has one (the controller, the run state, the course, the runner, the enemy),
// which registers itself here on creation and goes from here when it is destroyed. A part finds
// it through its own scene, so a second scene never sees the first one's objects.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "run/GameEvents.h"
#include "run/GameState.h"

class Profile;

class GameContext : public SceneSystem {
  public:
    static constexpr SystemOrder order = SystemOrder::Game;
    explicit GameContext(Scene& /*scene*/) {}

    static GameContext& Of(Scene& scene) { return scene.System<GameContext>(); }
    static GameContext& Of(const Component& part) { return Of(part.gameObject().scene()); }

    GameState state;
    GameEvents events;
    // The player's record, the session's.
    Profile* profile = nullptr;

    // Sets the screen on show; the one place that does.
    void SetScreen(GameScreen screen);

    template <class T>
    void Register(T& one) {
        const ComponentType::Id id = ComponentType::Of<T>();
        if (id >= ones_.size()) ones_.resize(id + 1, nullptr);
        ones_[id] = &one;
    }
    // Only while `one` is still the registered one.
    template <class T>
    void Unregister(const T& one) {
        const ComponentType::Id id = ComponentType::Of<T>();
        if (id < ones_.size() && ones_[id] == &one) ones_[id] = nullptr;
    }
    // The live one, or null.
    template <class T>
    T* Find() const {
        const ComponentType::Id id = ComponentType::Of<T>();
        return id < ones_.size() ? static_cast<T*>(ones_[id]) : nullptr;
    }
    // The live one; fatal without one.
    template <class T>
    T& Get() const {
        T* one = Find<T>();
        if (!one) Missing(ComponentType::Of<T>());
        return *one;
    }

  private:
    [[noreturn]] static void Missing(ComponentType::Id type);

    // By the number of the class registered.
    std::vector<Component*> ones_;
};

// The live one of the scene `part` is in.
template <class T>
T& Live(const Component& part) {
    return GameContext::Of(part).Get<T>();
}

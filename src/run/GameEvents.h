#pragma once
// What happens in the game, as typed events anyone may hear: the controller's parts, the
// observers of a played game, the page. Listeners are told in the order they subscribed, at
// once, inside the step that made the event.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "run/GameState.h"

namespace GameEvent {
// A level starts to be laid, before it draws from the shared generator: a listener may keep the
// generator's state, or set it, to lay a course again.
struct LevelLaying {};
// A level's course is laid, before its menu or tutorial shows.
struct LevelLaid {
    int32_t level;
};
// The first touch on empty screen started the run.
struct RunStarted {};
// The runner took a diamond worth `value` standing at `position`.
struct DiamondPicked {
    int32_t value;
    Vector3 position;
};
// A body on `layer` (the runner's or the enemy's) hit an obstacle piece.
struct ObstacleHit {
    int layer;
};
// The runner took the shape `transformId`.
struct ShapeChanged {
    int32_t transformId;
};
struct ScreenChanged {
    GameScreen from;
    GameScreen to;
};
// The win screen shows: the factor of the label at the runner (tenths) and the diamonds paid.
struct Won {
    int32_t factor;
    int64_t paid;
};
// The lose screen shows with the diamonds paid.
struct Lost {
    int64_t paid;
};
// The host hid or showed the game.
struct VisibilityChanged {
    bool shown;
};
// The player chose other assists on the settings screen (the state holds them already).
struct AssistsChanged {
    Assists assists;
};
// The run stopped on the pause screen: the player asked, or the game was hidden mid-run.
struct Paused {
    bool byPlayer;
};
// The player resumed the run from the pause screen.
struct Resumed {};
}  // namespace GameEvent

using AnyGameEvent =
    std::variant<GameEvent::LevelLaying, GameEvent::LevelLaid, GameEvent::RunStarted,
                 GameEvent::DiamondPicked, GameEvent::ObstacleHit, GameEvent::ShapeChanged,
                 GameEvent::ScreenChanged, GameEvent::Won, GameEvent::Lost,
                 GameEvent::VisibilityChanged, GameEvent::AssistsChanged, GameEvent::Paused,
                 GameEvent::Resumed>;

class GameEvents {
  public:
    using Listener = std::function<void(const AnyGameEvent& event)>;

    // Hears until it goes (or the stream goes first).
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

      private:
        friend class GameEvents;
        Subscription(GameEvents& events, uint64_t id) : events_(&events), id_(id) {}
        void Cancel();

        GameEvents* events_ = nullptr;
        uint64_t id_ = 0;
    };

    GameEvents() = default;
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;
    ~GameEvents();

    [[nodiscard]] Subscription Subscribe(Listener listener);
    void Emit(const AnyGameEvent& event);

  private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::vector<Subscription*> subscriptions_;
    uint64_t nextId_ = 1;
    int emitting_ = 0;
};

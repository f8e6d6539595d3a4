/*
 * Checks how game events reach their listeners and how a scene's context keeps track of its live
 * objects and its screen. A listener hears events for as long as the Subscription it was given
 * lives, so the tests move, replace and drop subscriptions between calls of Emit and compare a
 * shared log with what should have been heard. The context is fetched from the scene, components
 * enter themselves in it when they are created, and a change of screen is sent out through the
 * context's own event stream.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "run/GameContext.h"
#include "run/RunState.h"

namespace {
// What a listener heard, as "name:layer" of each hit.
struct Ear {
    // Holds a pointer to the log, so every copy of an Ear writes to the same one; the log has to
    // outlive the subscription.
    std::string name;
    std::vector<std::string>* log;

    void operator()(const AnyGameEvent& event) const {
        // Events of other kinds are passed over, so the log holds hits alone.
        if (const auto* hit = std::get_if<GameEvent::ObstacleHit>(&event))
            log->push_back(name + ":" + std::to_string(hit->layer));
    }
};

GameEvent::ObstacleHit Hit(int layer) {
    return {layer};
}
}  // namespace

TEST(GameEvents, ListenersHearInTheOrderTheySubscribedUntilTheirSubscriptionGoes) {
    GameEvents events;
    std::vector<std::string> log;
    GameEvents::Subscription a = events.Subscribe(Ear{"a", &log});
    // Kept behind a pointer so that its life can be ended in the middle of the test.
    auto b = std::make_unique<GameEvents::Subscription>(events.Subscribe(Ear{"b", &log}));
    GameEvents::Subscription c = events.Subscribe(Ear{"c", &log});
    events.Emit(Hit(1));
    b.reset();
    events.Emit(Hit(2));
    // Moved, it goes on hearing; the one moved from no longer stands for it.
    GameEvents::Subscription moved = std::move(a);
    // Clearing the moved-from subscription must not end the listening that `moved` took over: a:3
    // is still heard, and in its old place before c:3.
    a = GameEvents::Subscription();
    events.Emit(Hit(3));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1", "a:2", "c:2", "a:3", "c:3"}));
}

// Changes the list of listeners from inside a call to one of them. During event 1 the first
// listener ends the second, whose turn has not come yet, and adds a late one; neither of them may
// hear event 1.
TEST(GameEvents, AListenerMayEndASubscriptionOrMakeOneWhileHearing) {
    GameEvents events;
    std::vector<std::string> log;
    GameEvents::Subscription second;
    GameEvents::Subscription late;
    GameEvents::Subscription first = events.Subscribe([&](const AnyGameEvent& event) {
        Ear{"first", &log}(event);
        second = GameEvents::Subscription();
        // True during the first event only. Without the check, event 2 would replace the late
        // subscription while it is being sent out.
        if (log.size() == 1) late = events.Subscribe(Ear{"late", &log});
    });
    // Subscribed after the first, so its turn comes after the listener that ends it.
    second = events.Subscribe(Ear{"second", &log});
    events.Emit(Hit(1));
    events.Emit(Hit(2));
    // The late one hears from the next event on; the second heard nothing once ended.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "first:2", "late:2"}));
}

TEST(GameEvents, ASubscriptionOutlivingItsStreamCanHearAnotherOne) {
    std::vector<std::string> log;
    GameEvents::Subscription kept;
    {
        GameEvents gone;
        kept = gone.Subscribe(Ear{"gone", &log});
        gone.Emit(Hit(1));
    }
    GameEvents events;
    // The assignment lets go of the old subscription, whose stream is already destroyed, so
    // letting go must not reach into that stream.
    kept = events.Subscribe(Ear{"new", &log});
    events.Emit(Hit(2));
    EXPECT_EQ(log, (std::vector<std::string>{"gone:1", "new:2"}));
}

TEST(GameContext, OneLiveObjectAClassRegistersGoesOnlyWhenItIsStillTheOne) {
    Scene scene;
    GameContext& game = GameContext::Of(scene);
    EXPECT_EQ(&GameContext::Of(scene), &game) << "one context a scene";
    EXPECT_EQ(game.Find<RunState>(), nullptr);

    RunState& first = scene.CreateObject("First").AddComponent<RunState>();
    EXPECT_EQ(game.Find<RunState>(), &first) << "registered on creation";
    RunState& second = scene.CreateObject("Second").AddComponent<RunState>();
    EXPECT_EQ(game.Find<RunState>(), &second) << "the latest is the one";
    // The first is no longer the registered one, so its going must not empty the place the second
    // now holds.
    scene.Destroy(first.gameObject());
    scene.Step(1.0f / 60);
    EXPECT_EQ(game.Find<RunState>(), &second) << "an earlier one going leaves the one";
    scene.Destroy(second.gameObject());
    scene.Step(1.0f / 60);
    EXPECT_EQ(game.Find<RunState>(), nullptr);

    Scene other;
    other.CreateObject("Elsewhere").AddComponent<RunState>();
    EXPECT_EQ(game.Find<RunState>(), nullptr) << "another scene's is not this one's";
}

// The first pair starts from Menu although nothing set it: that is the screen a new context begins
// with.
TEST(GameContext, SettingTheScreenTellsFromWhereToWhere) {
    Scene scene;
    GameContext& game = GameContext::Of(scene);
    std::vector<std::pair<GameScreen, GameScreen>> changes;
    GameEvents::Subscription hearing = game.events.Subscribe([&](const AnyGameEvent& event) {
        if (const auto* change = std::get_if<GameEvent::ScreenChanged>(&event))
            changes.emplace_back(change->from, change->to);
    });
    game.SetScreen(GameScreen::Shop);
    game.SetScreen(GameScreen::Menu);
    EXPECT_EQ(game.state.screen, GameScreen::Menu);
    EXPECT_EQ(changes,
              (std::vector<std::pair<GameScreen, GameScreen>>{
                  {GameScreen::Menu, GameScreen::Shop}, {GameScreen::Shop, GameScreen::Menu}}));
}

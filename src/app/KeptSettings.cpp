/*
 * Settles the assists a game starts with, the given ones or else the stored ones, then subscribes
 * to their changes if they are to be stored. Assists given for one game are not themselves written
 * here: a store waits for a change event.
 */
#include "KeptSettings.h"

#include <string>

#include "data/Settings.h"
#include "platform/core/Log.h"
#include "run/GameContext.h"

KeptSettings::KeptSettings(GameContext& game, const std::optional<Assists>& given, bool store) {
    if (given) {
        game.state.assists = *given;
    } else {
        std::string problem;
        game.state.assists = Settings::Load(problem);
        if (!problem.empty()) Log::Write("settings not read, the defaults instead: " + problem);
    }
    if (!store) return;
    changes_ = game.events.Subscribe([](const AnyGameEvent& event) {
        const auto* changed = std::get_if<GameEvent::AssistsChanged>(&event);
        if (!changed) return;
        std::string error;
        if (!Settings::Store(changed->assists, error)) Log::Write("settings not kept: " + error);
    });
}

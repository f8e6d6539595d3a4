/*
 * Builds on FreshGame's running game: scripts are shifted onto the host's clock, lookups go
 * through At, and a level's end is read from the scene, so Start has to come before these calls.
 */
#include "Scenario.h"

#include <optional>
#include <string>
#include <utility>

#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/TouchScript.h"

void Scenario::Script(std::string_view text) {
    std::string error;
    std::optional<TouchScript> script = TouchScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    // When host->frame() is 30, an event written for frame 5 moves to frame 35.
    for (TouchScriptEvent& e : script->events) e.frame += host->frame();
    host->SetScript(std::move(*script));
}

bool Scenario::RunToResult(long maxFrames) {
    return RunUntil([this] { return WinShown() || LoseShown(); }, maxFrames);
}

GameObject& Scenario::Interface(std::string_view path) const {
    return At("PlayerInterface/" + std::string(path));
}

GameObject& Scenario::Place(std::string_view path, Vector3 position) const {
    GameObject& piece = Instantiate(path);
    piece.transform().SetParent(&run->gameObjects->transform());
    // Set after the parent, so the position given is the last word on where the piece stands.
    piece.transform().SetPosition(position);
    return piece;
}

bool Scenario::WinShown() const {
    return scene->Find("PlayerInterface/WinBackground") != nullptr;
}

bool Scenario::LoseShown() const {
    return scene->Find("PlayerInterface/LoseBackground") != nullptr;
}

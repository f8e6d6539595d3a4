// The page's hooks into the browser's game: `window.lanechase` reads the game through the state
// functions below; none changes anything. The page's copies of the save go through
// lanechase_save_path (where the save is), lanechase_check_save (whether a file would do as one,
// as the game's own reader says) and lanechase_replace_save (the save replaced by one that
// does); a race link's payload comes in through lanechase_offer_race before the game starts.
#include "WebPage.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "WindowPlay.h"
#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/Storage.h"
#include "platform/ui/RectTransform.h"
#include "record/Ghost.h"
#include "record/Recorder.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {
PageView view;
const uint8_t* lastRecord = nullptr;
// The race a link offers, read before the game starts.
std::optional<RaceLink> offered;

// The screen a player would say they are on.
const char* ScreenName(GameScreen screen) {
    switch (screen) {
        case GameScreen::Won:
            return "win";
        case GameScreen::Lost:
            return "lose";
        case GameScreen::Shop:
            return "shop";
        case GameScreen::Tutorial:
            return "tutorial";
        case GameScreen::Run:
            return "run";
        case GameScreen::Menu:
            break;
    }
    return "menu";
}

// A text the page reads once, before the next call.
const char* Said(std::string said) {
    static std::string text;
    text = std::move(said);
    return text.c_str();
}

const char* Dump(const nlohmann::json& value) {
    return Said(value.dump());
}
}  // namespace

void ShowToPage(const PageView& shown) {
    view = shown;
}

const std::optional<RaceLink>& OfferedRace() {
    return offered;
}

// The game as JSON: frames run, game time and the game's unscaled clock (real time as the game
// counts it: a stall past a third of a second counts a third), the rung of drawing quality, and
// once it is up its screen, level, score, diamonds and whether the player has the sound on, and
// where the runner is (x across the road, z along it).
extern "C" __attribute__((used, visibility("default"))) const char* lanechase_state() {
    nlohmann::json state = {{"frame", Time::frameCount},
                            {"time", Time::time},
                            {"clock", Time::realtimeSinceStartup},
                            {"ready", false}};
    if (const std::optional<int> quality = WindowQuality()) state["quality"] = *quality;
    const GameContext* game = view.game;
    if (game && game->Find<GameplayManager>() && game->profile && game->profile->loaded()) {
        const PlayerData& save = game->profile->record();
        state["ready"] = true;
        state["screen"] = ScreenName(game->state.screen);
        state["started"] = game->Get<RunState>().started;
        state["score"] = game->state.score;
        state["level"] = save.currentLevel;
        state["diamonds"] = save.currentDiamond;
        state["sound"] = save.audioOn;
        state["race"] = view.racing;
        state["ghost"] = view.ghost && view.ghost->shown();
        state["shareable"] = view.wonLink && view.wonLink->has_value();
    }
    if (const Player* player = game ? game->Find<Player>() : nullptr) {
        const Vector3 at = player->transform().position();
        state["x"] = at.x;
        state["z"] = at.z;
    }
    return Dump(state);
}

// The centre of the shown UI element at `path`, in canvas pixels from the bottom-left, as
// [x, y]; null when it is not on screen.
extern "C" __attribute__((used, visibility("default"))) const char* lanechase_where(
    const char* path) {
    const GameObject* shown = Scene::Current().Find(path);
    const RectTransform* rect = shown ? shown->GetComponent<RectTransform>() : nullptr;
    if (!rect) return Dump(nullptr);
    const Vector2 centre = rect->screenRect().center();
    return Dump({centre.x, centre.y});
}

// The record of the session so far (RunRecord's bytes, docs/run-records.md), left for
// lanechase_record_bytes; its size in bytes.
extern "C" __attribute__((used, visibility("default"))) size_t lanechase_last_record() {
    static std::vector<uint8_t> bytes;
    bytes = view.recorder ? view.recorder->Current().Encode() : std::vector<uint8_t>();
    lastRecord = bytes.data();
    return bytes.size();
}

extern "C" __attribute__((used, visibility("default"))) const uint8_t* lanechase_record_bytes() {
    return lastRecord;
}

// The save file's path, for the page to read a copy from; empty when there is no data folder.
extern "C" __attribute__((used, visibility("default"))) const char* lanechase_save_path() {
    std::string error;
    return Said(SaveSystem::SavePath(error).value_or(""));
}

// Why `bytes` would not do as the save, or "" when they would.
extern "C" __attribute__((used, visibility("default"))) const char* lanechase_check_save(
    const uint8_t* bytes, int size) {
    std::string error;
    if (SaveSystem::Decode(std::span(bytes, static_cast<size_t>(size)), error)) return Said("");
    return Said(error);
}

// Replaces the save file, atomically, with `bytes` if they would do as the save; "" when done,
// else why not. The game in memory knows nothing of it: the page plays again from the file.
extern "C" __attribute__((used, visibility("default"))) const char* lanechase_replace_save(
    const uint8_t* bytes, int size) {
    const std::span<const uint8_t> file(bytes, static_cast<size_t>(size));
    std::string error;
    if (!SaveSystem::Decode(file, error)) return Said(error);
    const std::optional<std::string> path = SaveSystem::SavePath(error);
    if (path) Storage::ReplaceFile(*path, file, error);
    return Said(error);
}

// The link payload of the last won run (RaceLink's bytes), left for lanechase_record_bytes; its
// size, 0 when no run has been won (or this is a race, whose win is not the player's own).
extern "C" __attribute__((used, visibility("default"))) size_t lanechase_race_link() {
    static std::vector<uint8_t> bytes;
    bytes = view.wonLink && *view.wonLink ? (*view.wonLink)->Encode() : std::vector<uint8_t>();
    lastRecord = bytes.data();
    return bytes.size();
}

// Reads a link's payload (RaceLink's bytes, inflated by the page) and keeps it for `--race`:
// an empty text, or the fault that keeps it from being raced.
extern "C" __attribute__((used, visibility("default"))) const char* lanechase_offer_race(
    const uint8_t* bytes, size_t size) {
    static std::string error;
    error.clear();
    offered = RaceLink::Decode({bytes, size}, error);
    return error.c_str();
}

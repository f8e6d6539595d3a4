// The page's side of the browser's game: its state told to the page when it changes
// (TellPageOfChanges), and the hooks the page's scripts call, which only read but for two: the
// page's copies of the save go through lanechase_save_path (where the save is),
// lanechase_check_save (whether a file would do as one, as the game's own reader says) and
// lanechase_replace_save (the save replaced by one that does); a race link's payload comes in
// through lanechase_offer_race before the game starts.
#include "WebPage.h"

#include <cstdint>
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
#include "platform/host/WindowHost.h"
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
        case GameScreen::Settings:
            return "settings";
        case GameScreen::Tutorial:
            return "tutorial";
        case GameScreen::Run:
            return "run";
        case GameScreen::Paused:
            return "paused";
        case GameScreen::Menu:
            break;
    }
    return "menu";
}

// What the page is told of the game, as it was last told.
struct Told {
    bool ready = false;
    const char* screen = "";
    bool started = false;
    int32_t score = 0;
    int32_t level = 0;
    int64_t diamonds = 0;
    bool sound = false;
    bool race = false;
    bool ghost = false;
    bool shareable = false;
    // The rung of drawing quality; -1 before the window draws.
    int quality = -1;
    bool operator==(const Told&) const = default;
};
std::optional<Told> told;

// The game as the page sees it: the rung of drawing quality, and once the game is up its screen,
// level, score, diamonds, whether the player has the sound on, and the race's and the won run's
// marks.
Told ReadGame() {
    Told now;
    now.quality = WindowQuality().value_or(-1);
    const GameContext* game = view.game;
    if (!game || !game->Find<GameplayManager>() || !game->profile || !game->profile->loaded())
        return now;
    const PlayerData& save = game->profile->record();
    now.ready = true;
    now.screen = ScreenName(game->state.screen);
    now.started = game->Get<RunState>().started;
    now.score = game->state.score;
    now.level = save.currentLevel;
    now.diamonds = save.currentDiamond;
    now.sound = save.audioOn;
    now.race = view.racing;
    now.ghost = view.ghost && view.ghost->shown();
    now.shareable = view.wonLink && view.wonLink->has_value();
    return now;
}

// `told` as a flat JSON object, its names the page's.
std::string Message(const Told& t) {
    auto flag = [](bool on) { return on ? "true" : "false"; };
    std::string text = "{\"ready\":" + std::string(flag(t.ready));
    if (t.quality >= 0) text += ",\"quality\":" + std::to_string(t.quality);
    if (t.ready) {
        text += ",\"screen\":\"" + std::string(t.screen) + "\",\"started\":" + flag(t.started) +
                ",\"score\":" + std::to_string(t.score) + ",\"level\":" + std::to_string(t.level) +
                ",\"diamonds\":" + std::to_string(t.diamonds) + ",\"sound\":" + flag(t.sound) +
                ",\"race\":" + flag(t.race) + ",\"ghost\":" + flag(t.ghost) +
                ",\"shareable\":" + flag(t.shareable);
    }
    return text + "}";
}

// A text the page reads once, before the next call.
const char* Said(std::string said) {
    static std::string text;
    text = std::move(said);
    return text.c_str();
}

}  // namespace

void ShowToPage(const PageView& shown) {
    view = shown;
}

void TellPageOfChanges() {
    const Told now = ReadGame();
    if (told == now) return;
    told = now;
    TellPage(Message(now));
}

const std::optional<RaceLink>& OfferedRace() {
    return offered;
}

// Frames run, game time, the game's unscaled clock, whether the runner is there and where (x
// across the road, z along it), for the page to read at any moment.
extern "C" __attribute__((used, visibility("default"))) const double* lanechase_moment() {
    static double moment[6];
    const Player* player = view.game ? view.game->Find<Player>() : nullptr;
    const Vector3 at = player ? player->transform().position() : Vector3{};
    moment[0] = static_cast<double>(Time::frameCount);
    moment[1] = Time::time;
    moment[2] = Time::realtimeSinceStartup;
    moment[3] = player ? 1 : 0;
    moment[4] = at.x;
    moment[5] = at.z;
    return moment;
}

// The centre of the shown UI element at `path`, in canvas pixels from the bottom-left, x then y;
// null when it is not on screen.
extern "C" __attribute__((used, visibility("default"))) const float* lanechase_where(
    const char* path) {
    static float centre[2];
    const GameObject* shown = Scene::Current().Find(path);
    const RectTransform* rect = shown ? shown->GetComponent<RectTransform>() : nullptr;
    if (!rect) return nullptr;
    const Vector2 at = rect->screenRect().center();
    centre[0] = at.x;
    centre[1] = at.y;
    return centre;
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

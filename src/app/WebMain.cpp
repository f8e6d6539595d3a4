// The browser's entry point: the game on the page's canvas, on the save the browser keeps. The
// page turns its query into these words: `?autopilot` plays by itself (a demo, and how the
// browser test finishes a level), `?seed=N` names the course, `?quality=N` holds a rung of
// drawing quality (tests, screenshots) instead of following the frame times, `--race` races the
// run the page offered (lanechase_offer_race, before the game starts) on a save in memory. The
// page's `window.lanechase` reads the game through the state functions below; none changes
// anything. The page's copies of the save go through lanechase_save_path (where the save is),
// lanechase_check_save (whether a file would do as one, as the game's own reader says) and
// lanechase_replace_save (the save replaced by one that does).
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Command.h"
#include "WindowPlay.h"
#include "autopilot/Autopilot.h"
#include "autopilot/LevelWatch.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/QualityLadder.h"
#include "platform/storage/Storage.h"
#include "platform/ui/RectTransform.h"
#include "record/BestRuns.h"
#include "record/Ghost.h"
#include "record/RaceLink.h"
#include "record/Recorder.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "session/GameSession.h"

namespace {
// The tab's game, once its session is made.
GameContext* game = nullptr;
std::unique_ptr<Autopilot> pilot;
// The tab's session written down from its first frame, as `play --record` writes it.
std::unique_ptr<Recorder> recorder;
std::unique_ptr<LevelWatch> watch;
std::unique_ptr<Ghost> ghost;
GameEvents::Subscription laying;
const uint8_t* lastRecord = nullptr;
// The shared generator as the level in play was laid, and the link of the last won run.
std::array<uint32_t, 4> laidFrom{};
std::optional<RaceLink> wonLink;
bool racing = false;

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
    if (game && game->Find<GameplayManager>() && SaveSystem::PlayerData) {
        state["ready"] = true;
        state["screen"] = ScreenName(game->state.screen);
        state["started"] = game->Get<RunState>().started;
        state["score"] = game->state.score;
        state["level"] = SaveSystem::PlayerData->currentLevel;
        state["diamonds"] = SaveSystem::PlayerData->currentDiamond;
        state["sound"] = SaveSystem::PlayerData->audioOn;
        state["race"] = racing;
        state["ghost"] = ghost->shown();
        state["shareable"] = wonLink.has_value();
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
    bytes = recorder ? recorder->Current().Encode() : std::vector<uint8_t>();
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
    bytes = wonLink ? wonLink->Encode() : std::vector<uint8_t>();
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

int main(int argc, char** argv) {
    // The page hands over only the words it knows, each as written in its address. Emscripten
    // builds without exception handling, so nothing here throws.
    WindowPlay play;
    bool autopilot = false;
    std::optional<uint32_t> seed;
    std::optional<RaceLink> race;
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--autopilot") {
            autopilot = true;
        } else if (words[i] == "--seed" && i + 1 < words.size()) {
            const std::string_view text = words[++i];
            const std::optional<int64_t> parsed = Args::ParseInteger(text, 0, Args::maxSeed);
            if (!parsed) {
                std::fprintf(stderr,
                             "lanechase: ?seed= takes a whole number from 0 to %lld, not '%.*s'\n",
                             static_cast<long long>(Args::maxSeed), static_cast<int>(text.size()),
                             text.data());
                return 2;
            }
            seed = static_cast<uint32_t>(*parsed);
        } else if (words[i] == "--quality" && i + 1 < words.size()) {
            const std::string_view text = words[++i];
            const std::optional<int64_t> rung = Args::ParseInteger(text, 0, QualityLadder::top);
            if (!rung) {
                std::fprintf(stderr,
                             "lanechase: ?quality= takes a whole number from 0 to %d, not '%.*s'\n",
                             QualityLadder::top, static_cast<int>(text.size()), text.data());
                return 2;
            }
            play.options.quality = static_cast<int>(*rung);
        } else if (words[i] == "--race") {
            if (!offered) {
                std::fprintf(stderr, "lanechase: no race link was offered to race\n");
                return 2;
            }
            race = offered;
        } else {
            std::fprintf(stderr, "lanechase: the page has no '%.*s'\n",
                         static_cast<int>(words[i].size()), words[i].data());
            return 2;
        }
    }
    const uint32_t courseSeed = seed.value_or(ClockSeed());
    // A race plays on a save of its own in memory, so nothing of the player's is read or
    // stored, and lays its level from the sender's generator.
    std::optional<PlayerData> raceSave;
    if (race) {
        raceSave = GameSession::NewRecord(race->level);
        raceSave->currentCharacter = race->character;
        if (!raceSave->Owns(race->character)) raceSave->ownedCharacters->push_back(race->character);
    }
    GameSession session(courseSeed, raceSave);
    game = &session.game();
    watch = std::make_unique<LevelWatch>(*game);
    ghost = std::make_unique<Ghost>(*game);
    racing = race.has_value();
    if (race) ghost->Race(race->GhostRun());
    // A race lays its level from the sender's generator; a level of one's own keeps where its
    // generator stood for the link of a win.
    std::optional<std::array<uint32_t, 4>> from;
    if (race) from = race->generator;
    laying = game->events.Subscribe([from](const AnyGameEvent& event) {
        if (!std::holds_alternative<GameEvent::LevelLaying>(event)) return;
        if (from) {
            Random::Shared().SetState(*from);
        } else {
            laidFrom = Random::Shared().State();
        }
    });
    recorder = std::make_unique<Recorder>(*game, courseSeed, RunRecord::Build::Browser);
    recorder->afterStep = [](long frame) {
        ghost->Follow();
        if (std::optional<LevelRecord> level = watch->Observe(frame)) {
            recorder->RunEnded(static_cast<uint32_t>(frame), level->won, level->diamondsPaid);
            if (racing) return;
            wonLink = RaceLink::Of(recorder->Current(), laidFrom);
            std::string error;
            if (!BestRuns::Offer(recorder->Current(), error)) {
                std::fprintf(stderr, "lanechase: best run not kept: %s\n", error.c_str());
            }
        }
    };
    play.visibility = recorder->Hearing(session.VisibilityListener());
    if (autopilot) {
        pilot = std::make_unique<Autopilot>(*game);
        play.input = [](long frame) { pilot->Act(frame); };
    }
    return PlayInWindow(session, play);
}

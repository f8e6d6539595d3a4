// The browser's entry point: the game on the page's canvas, on the save the browser keeps. The
// page turns its query into these words: `?autopilot` plays by itself (a demo, and how the
// browser test finishes a level), `?seed=N` names the course. The page's `window.lanechase`
// reads the game through the two functions below; neither changes anything.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Command.h"
#include "WindowPlay.h"
#include "autopilot/Autopilot.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "runners/Player.h"
#include "session/GameSession.h"

namespace {
std::unique_ptr<Autopilot> pilot;

// The screen a player would say they are on.
const char* ScreenName(const GameplayManager& game) {
    static constexpr std::pair<const char*, const char*> panels[] = {
        {"PlayerInterface/WinBackground", "win"},
        {"PlayerInterface/LoseBackground", "lose"},
        {"PlayerInterface/ShopBackground", "shop"},
        {"PlayerInterface/TutorialBackground", "tutorial"},
    };
    for (const auto& [path, name] : panels) {
        if (Scene::Current().Find(path)) return name;
    }
    return game.started ? "run" : "menu";
}

const char* Dump(const nlohmann::json& value) {
    static std::string text;
    text = value.dump();
    return text.c_str();
}
}  // namespace

// The game as JSON: frames run and game time, and once it is up its screen, level, score and
// diamonds, and where the runner is (x across the road, z along it).
extern "C" __attribute__((used, visibility("default"))) const char* lanechase_state() {
    nlohmann::json state = {{"frame", Time::frameCount}, {"time", Time::time}, {"ready", false}};
    if (GameplayManager* game = GameplayManager::Instance; game && SaveSystem::PlayerData) {
        state["ready"] = true;
        state["screen"] = ScreenName(*game);
        state["started"] = game->started;
        state["score"] = game->currentScore;
        state["level"] = SaveSystem::PlayerData->currentLevel;
        state["diamonds"] = SaveSystem::PlayerData->currentDiamond;
    }
    if (Player* player = Player::Instance) {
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

int main(int argc, char** argv) {
    // The page hands over only the words it knows, each as written in its address. Emscripten
    // builds without exception handling, so nothing here throws.
    bool autopilot = false;
    std::optional<uint32_t> seed;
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
        } else {
            std::fprintf(stderr, "lanechase: the page has no '%.*s'\n",
                         static_cast<int>(words[i].size()), words[i].data());
            return 2;
        }
    }
    GameSession session(seed.value_or(ClockSeed()));
    WindowPlay play;
    if (autopilot) {
        pilot = std::make_unique<Autopilot>();
        play.input = [](long frame) { pilot->Act(frame); };
    }
    return PlayInWindow(session, play);
}

// The browser's entry point: the game on the page's canvas, on the save the browser keeps. The
// page turns its query into these words: `?autopilot` plays by itself (a demo, and how the
// browser test finishes a level), `?seed=N` names the course, `?quality=N` holds a rung of
// drawing quality (tests, screenshots) instead of following the frame times, `--race` races the
// run the page offered (lanechase_offer_race, before the game starts) on a save in memory, and
// `--reduced-motion` (the page's prefers-reduced-motion) shows no hit flash. The page reads the
// game through WebPage.cpp.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Command.h"
#include "KeptSettings.h"
#include "WebPage.h"
#include "WindowPlay.h"
#include "autopilot/Autopilot.h"
#include "autopilot/LevelWatch.h"
#include "data/PlayerData.h"
#include "platform/core/Random.h"
#include "platform/render/QualityLadder.h"
#include "record/BestRuns.h"
#include "record/Ghost.h"
#include "record/RaceLink.h"
#include "record/Recorder.h"
#include "run/GameContext.h"
#include "session/GameSession.h"

namespace {
std::unique_ptr<Autopilot> pilot;
// The tab's session written down from its first frame, as `play --record` writes it.
std::unique_ptr<Recorder> recorder;
std::unique_ptr<LevelWatch> watch;
std::unique_ptr<Ghost> ghost;
// The player's settings, read at the start and stored as they change.
std::unique_ptr<KeptSettings> settings;
GameEvents::Subscription laying;
// The shared generator as the level in play was laid, and the link of the last won run.
std::array<uint32_t, 4> laidFrom{};
std::optional<RaceLink> wonLink;
bool racing = false;
}  // namespace

int main(int argc, char** argv) {
    // The page hands over only the words it knows, each as written in its address. Emscripten
    // builds without exception handling, so nothing here throws.
    WindowPlay play;
    bool autopilot = false;
    bool reducedMotion = false;
    std::optional<uint32_t> seed;
    std::optional<RaceLink> race;
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--autopilot") {
            autopilot = true;
        } else if (words[i] == "--reduced-motion") {
            reducedMotion = true;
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
            if (!OfferedRace()) {
                std::fprintf(stderr, "lanechase: no race link was offered to race\n");
                return 2;
            }
            race = OfferedRace();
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
    GameContext& game = session.game();
    game.state.reducedMotion = reducedMotion;
    watch = std::make_unique<LevelWatch>(game);
    ghost = std::make_unique<Ghost>(game);
    racing = race.has_value();
    if (race) ghost->Race(race->GhostRun());
    // A race lays its level from the sender's generator; a level of one's own keeps where its
    // generator stood for the link of a win.
    std::optional<std::array<uint32_t, 4>> from;
    if (race) from = race->generator;
    laying = game.events.Subscribe([from](const AnyGameEvent& event) {
        if (!std::holds_alternative<GameEvent::LevelLaying>(event)) return;
        if (from) {
            Random::Shared().SetState(*from);
        } else {
            laidFrom = Random::Shared().State();
        }
    });
    // A race plays with the player's settings and stores nothing.
    settings = std::make_unique<KeptSettings>(game, std::nullopt, !racing);
    recorder = std::make_unique<Recorder>(game, courseSeed, RunRecord::Build::Browser);
    recorder->afterStep = [](long frame) {
        ghost->Follow();
        if (std::optional<LevelRecord> level = watch->Observe(frame)) {
            recorder->RunEnded(static_cast<uint32_t>(frame), level->won, level->diamondsPaid,
                               level->score, level->obstaclesHit, level->diamondsPicked);
            if (racing) return;
            wonLink = RaceLink::Of(recorder->Current(), laidFrom);
            std::string error;
            if (!BestRuns::Offer(recorder->Current(), error)) {
                std::fprintf(stderr, "lanechase: best run not kept: %s\n", error.c_str());
            }
        }
    };
    play.visibility = recorder->Hearing(session.VisibilityListener());
    ShowToPage({&game, recorder.get(), ghost.get(), &wonLink, racing});
    play.keepGoing = [](long) {
        TellPageOfChanges();
        return true;
    };
    if (autopilot) {
        pilot = std::make_unique<Autopilot>(game);
        play.input = [](long frame) { pilot->Act(frame); };
    }
    return PlayInWindow(session, play);
}

/*
 * Turns a running game into a RunRecord by listening to Input and looking at the game between
 * steps. Two counters drive it: begun_ goes up at each BeginFrame, closed_ when CloseStep writes a
 * step down, and closed_ trails by one while a step is open. What is heard between two steps takes
 * the number begun_, that of the step about to start. CloseStep samples the clock, the save, the
 * run and the player; RunEnded fills in the last run from outside; Current closes an open step
 * before handing the record out.
 */
#include "record/Recorder.h"

#include <utility>

#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {
using Kind = RunRecord::Event::Kind;

Kind KindOf(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Down:
            return Kind::Down;
        case InputEvent::Kind::Move:
            return Kind::Move;
        case InputEvent::Kind::Up:
            return Kind::Up;
        default:
            return Kind::Cancel;
    }
}
}  // namespace

Recorder::Recorder(const GameContext& game, uint32_t seed, RunRecord::Build build,
                   uint32_t checkpointInterval)
    : game_(game) {
    record_.build = build;
    record_.seed = seed;
    record_.generator = Random::Shared().State();
    record_.checkpointInterval = checkpointInterval;
    // Chosen on the settings screen during the session, assists are replayed by its touches;
    // those the game starts with are written down before the first step.
    if (const Assists& assists = game.state.assists; !assists.Off()) {
        // RunRecord::Decode refuses an assists event in a record below version 3, so the format is
        // set along with it.
        record_.format = RunRecord::version;
        record_.events.push_back({.frame = 0,
                                  .kind = Kind::Assists,
                                  .steeringHelp = assists.steeringHelp,
                                  .sensitivity = assists.sensitivity});
    }
    Input::SetListener([this](const InputEvent& event) { Hear(event); });
}

Recorder::~Recorder() {
    Input::SetListener(nullptr);
}

std::function<void(bool)> Recorder::Hearing(std::function<void(bool)> listener) {
    // The returned function holds `this`, and must not be called once the recorder is gone.
    return [this, listener = std::move(listener)](bool shown) {
        record_.events.push_back({.frame = begun_, .kind = shown ? Kind::Show : Kind::Hide});
        listener(shown);
    };
}

void Recorder::Hear(const InputEvent& event) {
    if (event.kind != InputEvent::Kind::BeginFrame) {
        record_.events.push_back({.frame = begun_,
                                  .kind = KindOf(event.kind),
                                  .finger = static_cast<uint8_t>(event.fingerId),
                                  .x = event.position.x,
                                  .y = event.position.y});
        return;
    }
    // The step before is written down first, while closed_ still names it; if Current has closed
    // it already, nothing is done here.
    if (closed_ < begun_) CloseStep();
    // The first step's size is the record's own; a later one is a resize.
    if (begun_ == 0) {
        record_.canvasWidth = Screen::width;
        record_.canvasHeight = Screen::height;
    } else if (Screen::width != last_.width || Screen::height != last_.height) {
        record_.events.push_back({.frame = begun_,
                                  .kind = Kind::Canvas,
                                  .width = Screen::width,
                                  .height = Screen::height});
    }
    last_ = {Screen::width, Screen::height};
    ++begun_;
}

void Recorder::CloseStep() {
    const uint32_t frame = closed_++;
    record_.AddFrame(Time::unscaledDeltaTime);
    // The start-up reads the save in the first step; the record keeps what it read.
    const Profile* profile = game_.profile;
    const bool loaded = profile && profile->loaded();
    // Encoded once, at the first step that finds the profile loaded; later changes to the save do
    // not reach the record.
    if (record_.save.empty() && loaded) record_.save = SaveSystem::Encode(profile->record());
    if (const RunState* run = game_.Find<RunState>()) {
        // A run is written on the step where started turns true: started during steps 5 to 90, it
        // gives one entry with startFrame 5.
        if (run->started && !running_) {
            record_.runs.push_back({.startFrame = frame,
                                    .startTime = Time::time,
                                    .level = profile->record().currentLevel,
                                    .character = profile->record().currentCharacter.value(),
                                    .generator = Random::Shared().State()});
        }
        running_ = run->started;
    }
    const Player* player = game_.Find<Player>();
    // With an interval of 10, checkpoints fall on frames 9, 19 and 29, a spacing that
    // RunRecord::Decode accepts.
    if ((frame + 1) % record_.checkpointInterval == 0 && player && game_.Find<GameplayManager>() &&
        loaded) {
        const Vector3 at = player->transform().position();
        record_.checkpoints.push_back({.frame = frame,
                                       .x = at.x,
                                       .y = at.y,
                                       .z = at.z,
                                       .time = Time::time,
                                       .score = game_.state.score,
                                       .diamonds = profile->record().currentDiamond});
    }
    if (afterStep) afterStep(frame);
}

void Recorder::RunEnded(uint32_t frame, bool won, int64_t payout, int32_t score, int32_t hits,
                        int32_t diamondsPicked) {
    if (record_.runs.empty() || record_.runs.back().ended) return;
    RunRecord::Run& run = record_.runs.back();
    run.ended = true;
    run.endFrame = frame;
    run.won = won;
    run.payout = payout;
    run.score = score;
    run.hits = hits;
    run.diamondsPicked = diamondsPicked;
}

void Recorder::ForgetEndedRuns() {
    const uint64_t frames = record_.FrameCount();
    if (!record_.frameTimes.empty()) {
        // One stretch with the whole count stands in for all of them: 500 and 400 steps become one
        // of 900, so FrameCount and later frame numbers hold.
        record_.frameTimes = {{static_cast<uint32_t>(frames), record_.frameTimes.back().frameTime}};
    }
    // Events for the step not yet written stay; those of written steps go, a run in play's
    // included.
    std::erase_if(record_.events, [frames](const RunRecord::Event& e) { return e.frame < frames; });
    std::erase_if(record_.runs, [](const RunRecord::Run& run) { return run.ended; });
    const uint32_t from =
        record_.runs.empty() ? static_cast<uint32_t>(frames) : record_.runs.front().startFrame;
    std::erase_if(record_.checkpoints,
                  [from](const RunRecord::Checkpoint& point) { return point.frame < from; });
}

const RunRecord& Recorder::Current() {
    // Closing here moves closed_ up to begun_, so the next BeginFrame does not write the step a
    // second time. It also means afterStep can be called from inside Current.
    if (closed_ < begun_) CloseStep();
    return record_;
}

#pragma once
// Writes down a session's play as a RunRecord while it runs, only looking: the raw finger
// events and each step through Input's listener, the hidden and shown events through the
// listener it hands the host, the canvas size and the step's real time at each step's end, the
// runs as the run state starts them, a checkpoint of the game every interval steps, and the
// assists the game starts with when they are on (made once the game's state holds them).
//
//     Recorder recorder(session.game(), seed);     // once the session is made
//     host.SetVisibilityListener(recorder.Hearing(session.VisibilityListener()));
//     ... frames ...
//     Storage::ReplaceFile(path, recorder.Current().Encode(), error);
//
// A step is written down when the next one begins, or when Current is asked. One recorder at a
// time: it holds Input's listener while it lives.
#include <cstdint>
#include <functional>

#include "platform/input/Input.h"
#include "record/RunRecord.h"

class GameContext;

class Recorder {
  public:
    Recorder(const GameContext& game, uint32_t seed,
             RunRecord::Build build = RunRecord::Build::Desktop, uint32_t checkpointInterval = 10);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // `listener`, told each hidden and shown event after the record has it.
    std::function<void(bool shown)> Hearing(std::function<void(bool shown)> listener);
    // The run in play ended on its result screen in step `frame` (its score before any
    // multiplying, the hits that slowed it, the diamonds picked up).
    void RunEnded(uint32_t frame, bool won, int64_t payout, int32_t score, int32_t hits,
                  int32_t diamondsPicked);
    // Lets go of the runs that have ended (their checkpoints, events and frame times), keeping
    // the run in play, the steps' count (so frames keep their numbers) and the last frame time:
    // what a best run is cut from. The record is then no longer the session's, and is not to be
    // written; a long session that keeps no record of its own stays this small.
    void ForgetEndedRuns();
    // The record up to the last step run.
    const RunRecord& Current();

    // Told each step's number once it is written down.
    std::function<void(long frame)> afterStep;

  private:
    void Hear(const InputEvent& event);
    void CloseStep();

    const GameContext& game_;
    RunRecord record_;
    // Steps begun, and steps written down.
    uint32_t begun_ = 0;
    uint32_t closed_ = 0;
    bool running_ = false;
    struct Size {
        int width = 0;
        int height = 0;
    } last_;
};

/*
 * Turns a stream of frame times into a rung of drawing quality. Feed gathers frames into a moment,
 * judges it once it is long enough, then either steps down, adds to the calm time or tries the
 * next rung up.
 */
#include "QualityLadder.h"

#include <algorithm>

const std::array<RenderQuality, QualityLadder::rungCount>& QualityLadder::Rungs() {
    static const std::array<RenderQuality, rungCount> rungs = {{
        {0.75f, 0, 512, 25, false},
        {1, 0, 1024, 30, false},
        {1.5f, 0, 1024, 35, true},
        {2, 0, 1024, 45, true},
        {2, 4, 2048, 45, true},
        {3, 4, 2048, 45, true},
    }};
    return rungs;
}

QualityLadder::QualityLadder(double period, int start) : period_(period), rung_(start) {
    wait_.fill(firstWait);
}

void QualityLadder::Pin(int rung) {
    rung_ = std::clamp(rung, 0, top);
    pinned_ = true;
}

bool QualityLadder::Feed(double seconds) {
    // The negated test also turns away NaN, which would otherwise poison the sums.
    if (pinned_ || !(seconds > 0)) return false;
    const bool late = seconds > lateFactor * period_;
    momentTime_ += seconds;
    ++momentFrames_;
    if (late) ++momentLate_;
    if (trial_ >= 0) {
        trial_ += seconds;
        if (trial_ > tryingSeconds) trial_ = -1;
    }
    if (momentTime_ < momentSeconds || momentFrames_ < momentFrames) return false;

    const double time = momentTime_;
    const int frames = momentFrames_, lateFrames = momentLate_;
    momentTime_ = 0;
    momentFrames_ = momentLate_ = 0;
    // One stall (a collection, a level being built) is no reason to step down; two are.
    if (lateFrames >= 2 && lateFrames >= lateShare * frames) {
        calm_ = 0;
        if (rung_ == 0) return false;
        double& wait = wait_[static_cast<size_t>(rung_)];
        // Repeated failed tries wait 8, 16, 32, then 64 seconds.
        if (trial_ >= 0) wait = std::min(2 * wait, longestWait);
        Step(-1);
        return true;
    }
    calm_ = lateFrames == 0 ? calm_ + time : 0;
    if (rung_ == top || calm_ < wait_[static_cast<size_t>(rung_ + 1)]) return false;
    Step(1);
    // Set after Step, which clears the trial.
    trial_ = 0;
    return true;
}

void QualityLadder::Step(int by) {
    rung_ += by;
    calm_ = 0;
    trial_ = -1;
    momentTime_ = 0;
    momentFrames_ = momentLate_ = 0;
}

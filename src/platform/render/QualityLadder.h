#pragma once
// Picks the drawing quality from measured frame times, so that a slow GPU still shows the frame
// rate the display asks for. Fed the real time of each drawn frame, it answers a rung of
// `Rungs()`: from the floor (0), which still looks like the game, to the best. It steps down a
// rung as soon as a quarter of a moment's frames are late, and up one only after seconds with
// none late. A rung tried and given up again at once waits twice as long for its next try, so
// the ladder settles instead of swinging between two rungs. No GL: hosts feed it, the renderer
// reads the rung's RenderQuality. src/platform/render/README.md says why the rungs are these.
#include <array>
#include <cstddef>

#include "RenderQuality.h"

class QualityLadder {
  public:
    static constexpr int rungCount = 6;
    static constexpr int top = rungCount - 1;
    // Where the hosts start: halfway, so that a slow phone reaches the floor and a fast one the
    // best within seconds of the page's start.
    static constexpr int firstRung = 3;
    // From the floor to the best.
    static const std::array<RenderQuality, rungCount>& Rungs();
    static const RenderQuality& Rung(int rung) { return Rungs()[static_cast<size_t>(rung)]; }

    // A frame later than this many display periods missed a refresh.
    static constexpr double lateFactor = 1.5;
    // Frames are judged in moments of at least this long and this many frames.
    static constexpr double momentSeconds = 0.25;
    static constexpr int momentFrames = 2;
    // A moment with at least this share of late frames steps down.
    static constexpr double lateShare = 0.25;
    // Seconds without a late frame before a first try of the rung above.
    static constexpr double firstWait = 4;
    // A rung given up again within this many seconds of a try waits twice as long, up to the
    // longest wait.
    static constexpr double tryingSeconds = 3;
    static constexpr double longestWait = 64;

    // `period`: the display's frame time to hold, in seconds (1/60 for 60 frames a second).
    QualityLadder(double period, int start);

    // Holds `rung` whatever the frame times, for tests and screenshots.
    void Pin(int rung);
    bool pinned() const { return pinned_; }

    // The real time of one drawn frame, from its start to the next one's. True when the rung
    // changed.
    bool Feed(double seconds);

    int rung() const { return rung_; }
    const RenderQuality& quality() const { return Rung(rung_); }

  private:
    void Step(int by);

    double period_;
    int rung_;
    bool pinned_ = false;
    // The moment being gathered.
    double momentTime_ = 0;
    int momentFrames_ = 0;
    int momentLate_ = 0;
    // Seconds since the last late frame or change.
    double calm_ = 0;
    // Seconds on the present rung since it was tried, while it is on trial.
    double trial_ = -1;
    // Per rung, how long the rung below waits without a late frame before trying it.
    std::array<double, rungCount> wait_;
};

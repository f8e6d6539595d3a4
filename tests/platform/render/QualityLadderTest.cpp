#include "platform/render/QualityLadder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {
constexpr double period = 1.0 / 60;

// What a display at 60 frames a second shows: a frame whose drawing takes `cost` seconds waits
// for the next refresh.
double Shown(double cost) {
    return std::max(1.0, std::ceil(cost / period - 1e-9)) * period;
}

// How long drawing a frame takes on each rung.
using Device = std::function<double(int rung)>;

// Every rung up to `fastest` draws in time; those above take twice the period.
Device FitsUpTo(int fastest) {
    return [fastest](int rung) { return rung <= fastest ? 0.012 : 0.03; };
}

struct Played {
    int changes = 0;
    int up = 0, down = 0;
    double seconds = 0;
    double lateSeconds = 0;  // in frames that missed a refresh
    double firstChange = -1;
    int lowest = QualityLadder::top, highest = 0;
};

// Plays frames of `device` on `ladder` for `seconds`.
Played Play(QualityLadder& ladder, const Device& device, double seconds) {
    Played p;
    while (p.seconds < seconds) {
        const int before = ladder.rung();
        const double frame = Shown(device(before));
        p.seconds += frame;
        if (frame > 1.5 * period) p.lateSeconds += frame;
        if (ladder.Feed(frame)) {
            ++p.changes;
            EXPECT_EQ(1, std::abs(ladder.rung() - before)) << "one rung at a time";
            (ladder.rung() > before ? p.up : p.down) += 1;
            if (p.firstChange < 0) p.firstChange = p.seconds;
        } else {
            EXPECT_EQ(before, ladder.rung()) << "a change is reported";
        }
        p.lowest = std::min(p.lowest, ladder.rung());
        p.highest = std::max(p.highest, ladder.rung());
    }
    return p;
}
}  // namespace

TEST(QualityLadder, RungsGetCheaperDownToTheFloorAndTheBestIsTheRenderersDefault) {
    EXPECT_EQ(RenderQuality{}, QualityLadder::Rung(QualityLadder::top));
    for (int r = 1; r < QualityLadder::rungCount; ++r) {
        SCOPED_TRACE(r);
        const RenderQuality& below = QualityLadder::Rung(r - 1);
        const RenderQuality& above = QualityLadder::Rung(r);
        EXPECT_NE(below, above);
        EXPECT_LE(below.pixelRatio, above.pixelRatio);
        EXPECT_LE(below.samples, above.samples);
        EXPECT_LE(below.shadowMapSize, above.shadowMapSize);
        EXPECT_LE(below.shadowDistance, above.shadowDistance);
        EXPECT_LE(below.softShadows, above.softShadows);
    }
    // The floor still draws most of a pixel per CSS pixel, and shadows.
    EXPECT_GE(QualityLadder::Rung(0).pixelRatio, 0.75f);
    EXPECT_GE(QualityLadder::Rung(0).shadowMapSize, 512);
}

TEST(QualityLadder, LateFramesStepDownARungAtATimeWithinSeconds) {
    struct Case {
        double frame;   // every frame this late
        double within;  // seconds to reach the floor from the best
    } cases[] = {{1.0 / 30, 2}, {0.1, 2.5}, {0.25, 4}, {1.0 / 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        QualityLadder ladder(period, QualityLadder::top);
        const Played p = Play(
            ladder, [&](int) { return c.frame; }, c.within);
        EXPECT_EQ(0, ladder.rung());
        EXPECT_EQ(QualityLadder::top, p.down);
        EXPECT_EQ(0, p.up);
        // Never on the first late frame alone.
        EXPECT_GE(p.firstChange, 2 * c.frame - 1e-9);
    }
}

TEST(QualityLadder, StallsAmongFramesOnTimeDoNotStepDown) {
    struct Case {
        const char* name;
        int every;     // one stall after this many frames on time
        double stall;  // seconds
    } cases[] = {
        {"a collection now and then", 50, 0.1},
        {"a level built every few seconds", 300, 0.4},
        {"a stall at the start of each moment", 15, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QualityLadder ladder(period, QualityLadder::top);
        int frame = 0;
        for (double t = 0; t < 60; ++frame) {
            const double seconds = frame % (c.every + 1) == 0 ? c.stall : period;
            t += seconds;
            EXPECT_FALSE(ladder.Feed(seconds)) << "at " << t << " s";
        }
        EXPECT_EQ(QualityLadder::top, ladder.rung());
    }
}

TEST(QualityLadder, SpareTimeStepsUpSlowly) {
    QualityLadder ladder(period, 0);
    const Played p = Play(ladder, FitsUpTo(QualityLadder::top), 60);
    EXPECT_EQ(QualityLadder::top, ladder.rung());
    EXPECT_EQ(QualityLadder::top, p.up);
    EXPECT_EQ(0, p.down);
    EXPECT_GE(p.firstChange, QualityLadder::firstWait);

    QualityLadder early(period, 0);
    const double allTheWay = QualityLadder::top * QualityLadder::firstWait;
    Play(early, FitsUpTo(QualityLadder::top), allTheWay - 1);
    EXPECT_LT(early.rung(), QualityLadder::top) << "not the best within a few seconds";
}

TEST(QualityLadder, SettlesOnTheBestRungThatFitsInsteadOfSwinging) {
    constexpr int fits = 2;
    QualityLadder ladder(period, QualityLadder::top);
    const Played settling = Play(ladder, FitsUpTo(fits), 120);
    EXPECT_EQ(fits, ladder.rung());
    EXPECT_LE(settling.highest, QualityLadder::top);
    EXPECT_GE(settling.lowest, fits) << "no deeper than needed";

    // Later on, a try of the rung above now and then, each undone within a second.
    const Played later = Play(ladder, FitsUpTo(fits), 240);
    EXPECT_EQ(fits, ladder.rung());
    EXPECT_LE(later.highest, fits + 1);
    EXPECT_LE(later.up, static_cast<int>(240 / QualityLadder::longestWait) + 1);
    EXPECT_EQ(later.up, later.down);
    EXPECT_LT(later.lateSeconds, 0.02 * later.seconds);
}

TEST(QualityLadder, ALighterSceneWinsTheBestRungBack) {
    QualityLadder ladder(period, QualityLadder::top);
    Play(ladder, FitsUpTo(1), 300);
    ASSERT_EQ(1, ladder.rung());
    const Played light = Play(ladder, FitsUpTo(QualityLadder::top),
                              QualityLadder::longestWait + QualityLadder::top * 5);
    EXPECT_EQ(QualityLadder::top, ladder.rung());
    EXPECT_EQ(0, light.down);
}

TEST(QualityLadder, TheFloorHolds) {
    QualityLadder ladder(period, QualityLadder::top);
    const Played p = Play(
        ladder, [](int) { return 0.2; }, 120);
    EXPECT_EQ(0, ladder.rung());
    EXPECT_EQ(0, p.lowest);
    EXPECT_EQ(QualityLadder::top, p.changes);
}

TEST(QualityLadder, APinnedRungStaysWhateverTheFrames) {
    QualityLadder ladder(period, QualityLadder::top);
    ladder.Pin(2);
    EXPECT_TRUE(ladder.pinned());
    const Played slow = Play(
        ladder, [](int) { return 0.2; }, 30);
    const Played fast = Play(ladder, FitsUpTo(QualityLadder::top), 60);
    EXPECT_EQ(0, slow.changes + fast.changes);
    EXPECT_EQ(2, ladder.rung());
    EXPECT_EQ(QualityLadder::Rung(2), ladder.quality());
}

TEST(QualityLadder, FrameTimesThatAreNoTimeAreNotCounted) {
    QualityLadder ladder(period, QualityLadder::top);
    for (double nothing : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        for (int i = 0; i < 100; ++i) EXPECT_FALSE(ladder.Feed(nothing));
    }
    // Two late frames in one moment then step down, as if nothing came before.
    EXPECT_FALSE(ladder.Feed(0.2));
    EXPECT_TRUE(ladder.Feed(0.2));
    EXPECT_EQ(QualityLadder::top - 1, ladder.rung());
}

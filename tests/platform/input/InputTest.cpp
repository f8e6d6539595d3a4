/*
 * Feeds finger events to the input queue and checks the touches that come out at the start of each
 * frame. Down, MoveTo, Up and Cancel only queue changes; BeginFrame turns them into the list that
 * touchCount and GetTouch read. A change of phase that can't share a frame with an earlier one
 * waits for the next, so tests must call BeginFrame once for each frame they mean to observe. The
 * state is static and carries over from one call to the next.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineContext.h"
#include "platform/input/Input.h"

namespace {
// One row of a frame by frame script: the events to queue, then what is seen after BeginFrame.
// With a count of 0 the phase is not compared, so its value there is a filler.
struct Frame {
    std::function<void()> events;
    int count;
    TouchPhase phase;  // of touch 0, when count is 1
};
}  // namespace

// The rows form one continuous story and depend on their order. An empty row still matters: it
// shows the finger resting, a held-back lift arriving, or an ended touch leaving the list.
TEST(Input, PhasesFollowTheFingerOneChangeAFrame) {
    const std::vector<Frame> frames = {
        {[] {
             Input::Down(0, {10, 20});
         },
         1, TouchPhase::Began},
        {[] {}, 1, TouchPhase::Stationary},
        {[] {
             Input::MoveTo(0, {15, 20});
         },
         1, TouchPhase::Moved},
        {[] { Input::Up(0); }, 1, TouchPhase::Ended},
        {[] {}, 0, TouchPhase::Began},
        // Down and up between two frames: seen as Began, then Ended, never lost.
        {[] {
             Input::Down(0, {1, 1});
             Input::MoveTo(0, {2, 2});
             Input::Up(0);
         },
         1, TouchPhase::Began},
        {[] {}, 1, TouchPhase::Ended},
        {[] {
             Input::Down(0, {1, 1});
         },
         1, TouchPhase::Began},
        {[] { Input::Cancel(0); }, 1, TouchPhase::Canceled},
        {[] {}, 0, TouchPhase::Began},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].events();
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), frames[i].count) << "frame " << i;
        if (frames[i].count) {
            EXPECT_EQ(Input::GetTouch(0).phase, frames[i].phase) << "frame " << i;
        }
    }
}

TEST(Input, MoveSumsDeltaAndDeferredMoveLandsAfterBegan) {
    Input::Down(0, {0, 0});
    Input::MoveTo(0, {5, 0});
    Input::BeginFrame();
    // The move to (5, 0) was queued together with the press, so this frame still shows the place
    // where the finger went down.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(0, 0));
    Input::MoveTo(0, {7, 1});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(7, 1));
    // Both moves land in this frame: (5, 0) held back from before, then (2, 1) more to reach (7,
    // 1), which makes a delta of (7, 1).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(7, 1));
}

// Finger 3 goes down before finger 1, so a list sorted by finger id would fail here.
TEST(Input, TwoFingersAreListedInTheOrderTheyWentDown) {
    Input::Down(3, {1, 1});
    Input::BeginFrame();
    Input::Down(1, {2, 2});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

// The name becomes part of the generated test's name, so it may hold only letters, digits and
// underscores.
struct Dropping {
    const char* name;
    std::function<void()> drop;
};

class DroppedTouchesTest : public ::testing::TestWithParam<Dropping> {};

// A host that starts drops the fingers it never saw lift; a reset of the engine drops them too,
// and the events not yet turned into touches.
TEST_P(DroppedTouchesTest, NeitherTheListNorTheEventsWaitingSurvive) {
    // Leaves one finger in the list and two events in the queue, a move of that finger and a press
    // of another, so the drop has both to clear.
    Input::Down(0, {1, 1});
    Input::BeginFrame();
    Input::MoveTo(0, {4, 4});
    Input::Down(2, {5, 5});
    GetParam().drop();
    // Needed before counting: a press that had survived in the queue would become a touch only
    // now.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DroppedTouchesTest,
                         ::testing::Values(Dropping{"InputReset", [] { Input::Reset(); }},
                                           Dropping{"EngineReset", [] { Engine::Reset(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

/*
 * Queues finger events as they are reported and turns them, once a frame, into the touch list that
 * game code reads. Down, MoveTo, Up and Cancel tell the listener and append to the queue without
 * changing a touch; BeginFrame applies the queue. What it cannot apply yet stays queued for the
 * next frame, so a quick tap is still seen going down and then lifting.
 */
#include "Input.h"

#include <algorithm>

#include <string>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"

// The touch lists live in the engine's context, which a reset empties.
struct InputState {
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int fingerId;
        Vector2 position;
    };
    std::vector<Touch> touches;
    std::vector<Event> pending;
};

namespace {
using EventKind = InputState::EventKind;
using Event = InputState::Event;

// Made on first use, and again after the context was emptied, so a reference from here must not be
// held across an engine reset.
InputState& S() {
    std::shared_ptr<InputState>& state = Engine::Context().input;
    if (!state) state = std::make_shared<InputState>();
    return *state;
}
// Points into the vector, so adding or erasing a touch can invalidate it; BeginFrame looks the
// finger up anew for each event.
Touch* FindTouch(int fingerId) {
    for (Touch& t : S().touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}
// Not in the context: a recorder hears the hosts across the engine's resets.
std::function<void(const InputEvent&)>& Listener() {
    static std::function<void(const InputEvent&)> listener;
    return listener;
}
void Tell(InputEvent::Kind kind, int fingerId, Vector2 position) {
    if (Listener()) Listener()({kind, fingerId, position});
}
bool Lifted(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// The index is a place in the list, not a finger id, and it can shift when BeginFrame removes
// lifted touches.
const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        Log::Fatal("GetTouch: no touch " + std::to_string(index));
    return S().touches[index];
}

void Input::Down(int fingerId, Vector2 position) {
    Tell(InputEvent::Kind::Down, fingerId, position);
    S().pending.push_back({EventKind::Down, fingerId, position});
}
void Input::MoveTo(int fingerId, Vector2 position) {
    Tell(InputEvent::Kind::Move, fingerId, position);
    S().pending.push_back({EventKind::Move, fingerId, position});
}
void Input::Up(int fingerId) {
    Tell(InputEvent::Kind::Up, fingerId, {});
    S().pending.push_back({EventKind::Up, fingerId, {}});
}
void Input::Cancel(int fingerId) {
    Tell(InputEvent::Kind::Cancel, fingerId, {});
    S().pending.push_back({EventKind::Cancel, fingerId, {}});
}

void Input::BeginFrame() {
    Tell(InputEvent::Kind::BeginFrame, 0, {});
    InputState& s = S();
    // Lifted touches stayed for one frame so that their end could be read. They must go before the
    // loop below, which would make them Stationary and keep them down.
    std::erase_if(s.touches, Lifted);
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Each finger changes phase at most once a frame; later events wait for the next frame.
    std::vector<Event> later;
    // Fingers that went down or lifted in this frame. Moves are not entered, so a move and a lift
    // can share a frame.
    std::vector<int> changed;
    for (const Event& e : s.pending) {
        bool busy = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
        Touch* t = FindTouch(e.fingerId);
        if (e.kind == EventKind::Move) {
            if (t && t->phase != TouchPhase::Began && !Lifted(*t)) {
                // Moves in one frame add up: from x 10 to 14 and then 20, the delta is 4 + 6 = 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Moved;
            } else if (t && t->phase == TouchPhase::Began) {
                // A new touch shows its starting point for a whole frame. With Down, Move and Up
                // queued together, the first frame gives Began, and the second applies the move
                // and then ends the touch.
                later.push_back(e);
            }
            continue;
        }
        if (busy) {
            later.push_back(e);
            continue;
        }
        if (e.kind == EventKind::Down) {
            if (t) continue;  // already down: a host repeating itself
            s.touches.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
        } else {
            if (!t) continue;
            t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        // Reached only by events that took effect, so a repeated Down does not delay the Up after
        // it.
        changed.push_back(e.fingerId);
    }
    // Held events keep their order and come ahead of those reported before the next frame.
    s.pending.swap(later);
}

// The listener stays set and is not told.
void Input::Reset() {
    S().touches.clear();
    S().pending.clear();
}

void Input::SetListener(std::function<void(const InputEvent&)> listener) {
    Listener() = std::move(listener);
}

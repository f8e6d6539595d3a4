/*
 * Calls listeners directly, for as long as their handles live. Stream and handles point at each
 * other: moving a handle swaps the stored address, and whichever side goes first detaches the
 * other. Cancelling during an emit only empties the entry, so indices hold until the outermost
 * emit erases it.
 */
#include "run/GameEvents.h"

#include <algorithm>
#include <utility>

GameEvents::Subscription::Subscription(Subscription&& other) noexcept
    : events_(std::exchange(other.events_, nullptr)), id_(other.id_) {
    if (events_)
        std::replace(events_->subscriptions_.begin(), events_->subscriptions_.end(), &other, this);
}

GameEvents::Subscription& GameEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the old subscription while id_ still names its entry.
        Cancel();
        events_ = std::exchange(other.events_, nullptr);
        id_ = other.id_;
        if (events_)
            std::replace(events_->subscriptions_.begin(), events_->subscriptions_.end(), &other,
                         this);
    }
    return *this;
}

GameEvents::Subscription::~Subscription() {
    Cancel();
}

void GameEvents::Subscription::Cancel() {
    if (!events_) return;
    GameEvents& events = *std::exchange(events_, nullptr);
    std::erase(events.subscriptions_, this);
    for (Entry& entry : events.listeners_) {
        // A listener cancelled before its turn in a running emit is skipped.
        if (entry.id == id_) entry.listener = nullptr;
    }
    // Emptied entries go once no emit walks the list.
    if (events.emitting_ == 0)
        std::erase_if(events.listeners_, [](const Entry& e) { return !e.listener; });
}

GameEvents::~GameEvents() {
    for (Subscription* subscription : subscriptions_) subscription->events_ = nullptr;
}

GameEvents::Subscription GameEvents::Subscribe(Listener listener) {
    const uint64_t id = nextId_++;
    listeners_.push_back(Entry{id, std::move(listener)});
    Subscription subscription(*this, id);
    subscriptions_.push_back(&subscription);
    // Built in place or moved out, the handle stays listed: the move constructor swaps the
    // address.
    return subscription;
}

void GameEvents::Emit(const AnyGameEvent& event) {
    ++emitting_;
    // By index: a listener may subscribe another, which hears the next event.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: the list may grow, and the entry be emptied, while it runs.
        if (const Listener listener = listeners_[i].listener) listener(event);
    }
    // A listener that emits takes the count 1, 2, 1, 0; erasing at 1 would shift entries under the
    // outer loop.
    if (--emitting_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
}

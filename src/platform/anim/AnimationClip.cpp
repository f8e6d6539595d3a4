/*
 * Keeps each track's keys sorted by time and samples them. An added key first passes Accept, which
 * also stretches the clip's length, then TrackFor finds or makes its track and Insert puts it in
 * order. Sampling relies on that order: PositionAt and RotationAt blend the two keys Around picks
 * for a clip time, which WrapTime derives from the time played.
 */
#include "AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "platform/core/Log.h"

namespace {

template <class Key>
void Insert(std::vector<Key>& keys, Key key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) {
        *at = key;
    } else {
        keys.insert(at, key);
    }
}

// The two keys around `time` and the blend factor between them; both the same key outside.
template <class Key>
std::tuple<const Key&, const Key&, float> Around(const std::vector<Key>& keys, float time) {
    // Callers rule out an empty vector, since front() and back() need a key. These two exits also
    // ensure that upper_bound finds a later key with another before it.
    if (time <= keys.front().time) return {keys.front(), keys.front(), 0.0f};
    if (time >= keys.back().time) return {keys.back(), keys.back(), 0.0f};
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // With keys at 1 and 3, time 1.5 gives 0.25. The divisor is above zero because b is later than
    // `time` and a is not.
    return {a, b, (time - a.time) / (b.time - a.time)};
}

}  // namespace

AnimationClip::AnimationClip(std::string name, bool loop) : name(std::move(name)), loop(loop) {}

std::optional<Vector3> AnimationClip::Track::PositionAt(float time) const {
    if (positions.empty()) return std::nullopt;
    auto [a, b, f] = Around(positions, time);
    return glm::mix(a.value, b.value, f);
}

std::optional<Quaternion> AnimationClip::Track::RotationAt(float time) const {
    if (rotations.empty()) return std::nullopt;
    auto [a, b, f] = Around(rotations, time);
    return glm::normalize(glm::slerp(a.value, b.value, f));
}

void AnimationClip::AddPositionKey(std::string_view path, float time, const Vector3& value) {
    if (!Accept(time)) return;
    Insert(TrackFor(path).positions, PositionKey{time, value});
}

void AnimationClip::AddRotationKey(std::string_view path, float time, const Quaternion& value) {
    if (!Accept(time)) return;
    Insert(TrackFor(path).rotations, RotationKey{time, glm::normalize(value)});
}

float AnimationClip::WrapTime(float time) const {
    if (!(length_ > 0)) return 0;
    if (!loop) return std::clamp(time, 0.0f, length_);
    // floor also brings negative times into the clip: at length 2, 5 becomes 1 and -0.5 becomes
    // 1.5.
    const float wrapped = time - std::floor(time / length_) * length_;
    // Rounding can land a hair past the end; that is the start of the next turn.
    return wrapped < length_ ? wrapped : 0;
}

AnimationClip::Track& AnimationClip::TrackFor(std::string_view path) {
    for (Track& t : tracks_) {
        if (t.path == path) return t;
    }
    // The reference returned holds only until the next new track, as push_back may move them all.
    tracks_.push_back(Track{std::string(path), {}, {}});
    return tracks_.back();
}

bool AnimationClip::Accept(float time) {
    if (!std::isfinite(time)) {
        Log::Write("animation clip \"" + name + "\": refused a key at a time that is not finite");
        return false;
    }
    length_ = std::max(length_, time);
    return true;
}

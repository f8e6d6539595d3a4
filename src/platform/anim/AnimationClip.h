#pragma once
// Key frames of local position and rotation per bone, each bone named by its slash path below
// the animator's object ("" is that object itself). Between two keys a position is blended
// linearly and a rotation by slerp along the shorter arc; before a track's first key and after
// its last the track holds that key. A clip lasts until its latest key. Clips are shared assets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class AnimationClip {
  public:
    struct PositionKey {
        float time;
        Vector3 value;
    };
    struct RotationKey {
        float time;
        Quaternion value;
    };
    struct Track {
        std::string path;
        std::vector<PositionKey> positions;  // by time
        std::vector<RotationKey> rotations;  // by time

        // Nothing when the track has no keys of that kind, so the bone keeps its own value.
        std::optional<Vector3> PositionAt(float time) const;
        std::optional<Quaternion> RotationAt(float time) const;
    };

    std::string name;
    // A looping clip starts over after its end; a one-shot clip holds its last pose.
    bool loop = true;

    AnimationClip() = default;
    AnimationClip(std::string name, bool loop);

    // Keys may come in any order; a second key at the same time on the same track replaces the
    // first. A key at a time that is not finite is refused (logged), as it has no place in order.
    void AddPositionKey(std::string_view path, float time, const Vector3& value);
    void AddRotationKey(std::string_view path, float time, const Quaternion& value);

    const std::vector<Track>& tracks() const { return tracks_; }
    float length() const { return length_; }
    // Clip time after playing `time` seconds from the start: wrapped into the clip when it
    // loops, clamped to it when not. A clip of no length stays at 0.
    float WrapTime(float time) const;

  private:
    Track& TrackFor(std::string_view path);
    bool Accept(float time);

    std::vector<Track> tracks_;
    float length_ = 0;
};

#pragma once
// Makes ahead of need the assets that are made on first read: the pictures (Sprite) painted and
// the sounds (AudioClip) synthesised. A host with a window steps it once a frame after its
// first, so the first frame comes soon and no later frame stalls on a picture it shows for the
// first time or a sound it plays. It makes at most one a frame and ten a second: on a device
// that draws slowly the first seconds, when a run may already start, keep most of their frames
// whole, and all are made within seconds.
#include <cstddef>
#include <string>
#include <vector>

class AssetWarmUp {
  public:
    // Seconds from one asset made to the next.
    static constexpr double pause = 0.1;

    // At `now` (seconds, on any clock that only goes forward), makes the next asset not made
    // yet when `pause` has passed since the last it made; true when it made one. The list of
    // assets is taken at the first call, once the content has registered them.
    bool Step(double now);
    // Every asset listed has been made.
    bool done() const { return listed_ && next_ == paths_.size(); }

  private:
    bool listed_ = false;
    size_t sprites_ = 0;  // paths_ holds the sprites' paths first, then the clips'
    std::vector<std::string> paths_;
    size_t next_ = 0;
    bool madeAny_ = false;
    double lastMade_ = 0;
};

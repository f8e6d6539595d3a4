/*
 * Makes at most one listed asset a call: the first call lists the sprite paths, then the clip
 * paths, and later calls outside the pause walk on from where the last one stopped.
 */
#include "AssetWarmUp.h"

#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"

bool AssetWarmUp::Step(double now) {
    if (madeAny_ && now - lastMade_ < pause) return false;
    if (!listed_) {
        listed_ = true;
        paths_ = Resources::AssetPaths<Sprite>();
        sprites_ = paths_.size();
        for (std::string& path : Resources::AssetPaths<AudioClip>())
            paths_.push_back(std::move(path));
    }
    // Those already drawn or played are passed over without a frame of their own.
    while (next_ < paths_.size()) {
        const std::string& path = paths_[next_];
        const bool made = next_ < sprites_ ? Resources::Load<Sprite>(path).Paint()
                                           : Resources::Load<AudioClip>(path).Synthesise();
        // Moves on before the return, so the next walk starts at the following path.
        ++next_;
        if (made) {
            madeAny_ = true;
            lastMade_ = now;
            return true;
        }
    }
    return false;
}

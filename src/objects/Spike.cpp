/*
 * Waits a random time, then alternates two motions, starting one when the other has reached its
 * target. The flag waiting tells which arrival Update looks for, and arrival is judged from the
 * local position rather than from the state of the motion.
 */
#include "objects/Spike.h"

#include "motion/LocalMove.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {
// Height and pace scale together, so each movement takes as long whatever the height.
void Scale(LocalMove& motion, float speed) {
    // Measured from the local origin, a target 2 away at velocity 4 takes 0.5 s; with speed 1.5 it
    // is 3 at 6, again 0.5 s.
    motion.targets[0] *= speed;
    motion.velocity *= speed;
}

bool Arrived(const LocalMove& motion) {
    return Math::Approximately(motion.transform().localPosition, motion.targets[0]);
}

void PlayIfShown(AudioSource& audio) {
    if (audio.gameObject().activeSelf()) audio.Play();
}
}  // namespace

void Spike::Start() {
    delayTime = Random::Range(Time::deltaTime, 2.5f);
    Scale(*spikeUp, speed);
    Scale(*spikeDown, speed);
}

void Spike::Update() {
    if (delayTime > 0) {
        delayTime -= Time::deltaTime;
        if (delayTime <= 0) spikeUp->Begin();
    } else if (waiting) {
        if (Arrived(*spikeUp)) {
            waiting = false;
            spikeDown->Begin();
            PlayIfShown(*spikeUpAudio);
        }
    } else if (Arrived(*spikeDown)) {
        waiting = true;
        spikeUp->Begin();
        PlayIfShown(*spikeDownAudio);
    }
}

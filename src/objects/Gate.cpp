/*
 * Waits out a random delay, then starts the child motion and a repeating sound timer whose period
 * is scaled by the same speed.
 */
#include "objects/Gate.h"

#include "motion/LocalMove.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void Gate::Start() {
    // A delay of zero would never start the motion, since Update acts only on a positive one.
    delayTime = Random::Range(Time::deltaTime, 3 / speed);
    motion = GetComponentInChildren<LocalMove>();
    motion->velocity *= speed;
    motion->delayTime /= speed;
    audioSource = GetComponent<AudioSource>();
}

void Gate::Update() {
    if (prepareTime > 0) {
        prepareTime -= Time::deltaTime;
        if (prepareTime <= 0) {
            prepareTime = 3 / speed;
            audioSource->Play();
        }
    }
    if (delayTime > 0) {
        delayTime -= Time::deltaTime;
        if (delayTime <= 0) {
            motion->Begin();
            // The first sound comes 2 / speed after the start, later ones 3 / speed apart: at
            // speed 2, 1 s and then 1.5 s.
            prepareTime = 2 / speed;
        }
    }
}

/*
 * Counts down a random wait and, when it runs out, places a missile at the cannon's pose, in the
 * cannon's colour, with a target 100 units along its forward direction.
 */
#include "objects/Cannon.h"

#include "motion/Move.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "run/GameContext.h"
#include "run/RunState.h"

namespace {
constexpr float range = 100;
}

void Cannon::Start() {
    currentPrepareTime = Random::Range(0.1f, 2.1f) / speed;
    audioSource = GetComponent<AudioSource>();
}

void Cannon::Update() {
    currentPrepareTime -= Time::deltaTime;
    if (currentPrepareTime > 0) return;
    // Added rather than assigned, so the overshoot carries over: at speed 1, a timer at -0.02 and
    // a draw of 1.0 give 0.98.
    currentPrepareTime += Random::Range(0.1f, 2.1f) / speed;

    GameObject& missile = Instantiate("Obstacles/Missile");
    missile.transform().SetParent(&Live<RunState>(*this).gameObjects->transform());
    missile.transform().SetPosition(transform().position());
    missile.transform().SetRotation(transform().rotation());
    missile.GetComponent<MeshRenderer>()->material().color =
        GetComponent<MeshRenderer>()->material().color;
    missile.GetComponent<Move>()->targets[0] =
        transform().position() + transform().forward() * range;
    audioSource->Play();
}

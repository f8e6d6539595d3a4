/*
 * Lets the LongHand runner swing from a bar: entry takes control away and starts the special move,
 * Update then steers the body so that the hand lines up with the bar, and exit ends it. The flag
 * swinged links the three. Control comes back only on leaving a trigger marked isEnd, so it stays
 * off across a chain of bars.
 */
#include "objects/SwingTrigger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float handFollow = 30;

// Close behind the fleeing enemy the runner lets go, so it can catch it.
bool NearFleeingEnemy(const Component& part) {
    // The gap is signed, so an enemy already behind the runner counts as near too.
    return Live<RunState>(part).flipped && Live<Enemy>(part).transform().position().z -
                                                   Live<Player>(part).transform().position().z <=
                                               RunTuning::homingDistance;
}

void SetStatus(const Component& part, int status) {
    Live<Player>(part).animator->SetInteger("Status", status);
}

bool IsLongHandRunner(const Component& part, const Collider& other) {
    return Live<Player>(part).transformId == TransformId::LongHand &&
           other.gameObject().layer == GameLayer::Player;
}
}  // namespace

void SwingTrigger::Update() {
    Player& player = Live<Player>(*this);
    if (player.transformId != TransformId::LongHand || !swinged) return;
    if (NearFleeingEnemy(*this)) {
        // Later frames then return early, so Run is set once and not on each frame.
        swinged = false;
        SetStatus(*this, PlayerStatus::Run);
        return;
    }
    Transform& root = player.transform();
    const Vector3 p = root.position();
    const Vector3 s = transform().position();
    const char* handPath = isLeft ? "Armature/Body.M/UpperArm.L/LowerArm.L/LowerArm.L_end"
                                  : "Armature/Body.M/UpperArm.R/LowerArm.R/LowerArm.R_end";
    Transform* hand = root.childCount() > 0 ? root.GetChild(0)->Find(handPath) : nullptr;
    if (!hand) Log::Fatal(std::string("the LongHand body has no hand end ") + handPath);
    const Vector3 h = hand->position();

    const float sideways = std::fabs((s.z - h.z) * 0.5f);
    // Shifts the root by what the hand lacks: root x 1, right hand x 1.5, bar x 2 and a z gap of 1
    // give 1 + 0.5 - 0.5 = 1.
    const float target = p.x + (s.x - h.x) + (isLeft ? sideways : -sideways);
    // A 0.01 s frame covers 0.3 of the gap; the clamp keeps frames longer than 1/30 s from
    // overshooting.
    const float k = std::clamp(handFollow * Time::deltaTime, 0.0f, 1.0f);
    const float x = p.x + (target - p.x) * k;
    root.SetPosition(Vector3(x, p.y, p.z));
    // Keeps the stored target at the position just set, so no older one remains.
    player.xTarget = x;

    const float dx = s.x - x;
    const float dz = s.z - p.z;
    // Perpendicular to the line from runner to bar, with the sign picked by side so that z is
    // never negative: dz 2 with dx 1 gives (-2, 0, 1), with dx -1 it gives (2, 0, 1).
    const Vector3 facing = x < s.x ? Vector3(-dz, 0, dx) : Vector3(dz, 0, -dx);
    // Right under the bar there is no direction to face; the runner keeps its own.
    if (facing.x != 0 || facing.z != 0) root.SetRotation(Math::LookRotation(facing));
}

void SwingTrigger::OnTriggerEnter(Collider& other) {
    if (!IsLongHandRunner(*this, other) || NearFleeingEnemy(*this)) return;
    swinged = true;
    Live<RunState>(*this).controllable = false;
    SetStatus(*this, PlayerStatus::SpecialMove);
}

void SwingTrigger::OnTriggerExit(Collider& other) {
    if (!IsLongHandRunner(*this, other)) return;
    swinged = false;
    if (isEnd) {
        Live<RunState>(*this).controllable = true;
        StartSequence(Grounding());
    }
}

Sequence SwingTrigger::Grounding() {
    co_await Wait(0.1f);
    // Another swing begun within the 0.1 s clears controllable, and its status must not be
    // overwritten.
    if (Live<RunState>(*this).controllable) SetStatus(*this, PlayerStatus::Run);
}

/*
 * Moves the runner, swaps its body when the shape changes and plays out the final attack. Update
 * moves the root toward xTarget with a speed put together from shape, slow-down and speed-up, and
 * starts Attack once the enemy is within reach. Reset and the gates set transformId first and then
 * call TransformBody, which builds the new body and repoints the animator, rigidbody and collider
 * that the other methods and Enemy use.
 */
#include "runners/Player.h"

#include <algorithm>
#include <string>

#include "data/Data.h"
#include "motion/AfterimageEffect.h"
#include "motion/Move.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/RunnerMotion.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float fastStep = 0.4f;
// Shorter than the homing distance of 2, so the runner is normally already lined up with the enemy
// when the final attack starts.
constexpr float catchDistance = 1.5f;
// What a shape adds to the forward speed, in shares of the level speed factor: the Normal and the
// Tall always, the LongHand swinging and the Fat on a slope (their special moves).
constexpr float normalBonus = 0.083333336f;
constexpr float tallBonus = 0.16666667f;
constexpr float swingBonus = 0.16666667f;
constexpr float slopeBonus = 0.25f;
// A slowed runner loses this much forward speed (times the level speed factor on the course);
// a speed-up adds this share of the level's pace.
constexpr float slowDown = 5;
constexpr float speedUpBonus = 0.8333333f;

template <class T>
T& Need(T* component, const GameObject& on) {
    if (!component) Log::Fatal("\"" + on.name + "\" lacks a component the runner needs");
    return *component;
}

// The materials a model is drawn with are those of the first renderer of its template. A copy
// that never wakes is enough to read them: nothing of it registers anywhere or draws.
std::vector<Material*> ModelMaterials(Scene& scene, const std::string& path) {
    Scene::BuildScope scope(scene);
    GameObject& model = Instantiate(path);
    model.SetActive(false);
    std::vector<Material*> materials =
        Need(model.GetComponentInChildren<Renderer>(true), model).sharedMaterials;
    scene.Destroy(model);
    return materials;
}
}  // namespace

void Player::Awake() {
    GameContext::Of(*this).Register(*this);
}

void Player::OnDestroy() {
    GameContext::Of(*this).Unregister(*this);
}

void Player::Update() {
    const RunState& run = Live<RunState>(*this);
    const Enemy& enemy = Live<Enemy>(*this);
    const float dt = Time::deltaTime;

    // The winged shape gets no extra pull, nor does a body that is a trigger and so has no solid
    // contact with the road to hold it up.
    if (transformId != TransformId::Winged && !bodyCollider->isTrigger) {
        bodyRigidbody->AddForce(Vector3(0, -RunnerMotion::extraGravity * dt, 0));
    }
    const float bodyHeight = body->transform().localPosition.y;
    // The root does the travelling. Physics may change only the body's height, and not below 0;
    // resetting x and z each frame keeps contacts from pushing the body away from the root.
    body->transform().localPosition = Vector3(0, std::max(bodyHeight, 0.0f), 0);

    if (enemy.transform().position().z - transform().position().z <= RunTuning::homingDistance &&
        run.flipped) {
        // Set again each frame within range, so the speed-up does not run out during the homing,
        // and the enemy's x replaces the target set from the touches.
        fastTime = 1;
        xTarget = enemy.transform().position().x;
    }

    if (running) {
        const float dx = xTarget - transform().position().x;
        const float s = run.speed;
        const int status = animator->GetInteger("Status");
        float shapeBonus = 0;
        if (transformId == TransformId::Normal) shapeBonus = s * normalBonus;
        if (transformId == TransformId::Tall) shapeBonus = s * tallBonus;
        if (transformId == TransformId::LongHand && status == PlayerStatus::SpecialMove)
            shapeBonus = s * swingBonus;
        if (transformId == TransformId::Fat && status == PlayerStatus::SpecialMove)
            shapeBonus = s * slopeBonus;
        float slowPenalty = 0;
        if (slowTime > 0) slowPenalty = run.flipped ? slowDown : s * slowDown;
        float fastBonus = 0;
        if (fastTime > 0) {
            const int32_t level = run.level;
            // Up to level 5 the pace comes from the segment count, not from run.speed. Five
            // segments give 9 / 6 = 1.5 and a bonus of 1.25; eight give 1 and about 0.83.
            const float pace =
                level <= 5 ? RunTuning::Pace(Data::LevelData[level]->segmentQuantity) : s;
            fastBonus = speedUpBonus * pace;
        }
        const float forward = RunTuning::runSpeed + shapeBonus - slowPenalty + fastBonus;
        // Steering is much sharper than the enemy's: a target 0.2 away gives 24 a second, and from
        // a third of a unit on the cap of 40 holds. At 60 frames a second 24 would carry 0.4, past
        // the target, which Advance prevents.
        const Vector3 velocity(RunnerMotion::TowardsTarget(dx, 120, 40), 0, forward);
        RunnerMotion::Advance(transform(), velocity, xTarget, dx, dt);
        if (slowTime > 0) slowTime -= dt;
        if (fastTime > 0) fastTime -= dt;
    } else if (run.flipping) {
        RunnerMotion::TurnTowards(transform(), Math::Euler(0, 180, 0), dt);
    }

    // Only the z distance counts. Attack clears running before its first wait, so it is not
    // started a second time.
    if (enemy.transform().position().z - transform().position().z <= catchDistance && running &&
        run.flipped) {
        StartSequence(Attack());
    }
}

void Player::Reset() {
    // Enemy::Attack switches the runner off when it catches it.
    gameObject().SetActive(true);
    const std::vector<int32_t>& ids = Live<RunState>(*this).transformIdList;
    transformId = ids[Random::Range(0, static_cast<int>(ids.size()))];
    slowTime = fastTime = xTarget = 0;
    // Must come before TransformBody, which in a run reads the old animator; on the first level
    // there is none yet.
    running = false;
    transform().SetPosition(Vector3(0, 0, 0));
    transform().SetRotation(Math::Euler(0, 180, 0));
    TransformBody();
}

// Needs transformId, the level's colours and the character to be set. The animator member still
// points at the old body until the new one is fully dressed, so that its status and stride can be
// read.
void Player::TransformBody() {
    RunState& run = Live<RunState>(*this);
    Scene& scene = gameObject().scene();
    const std::string name(Data::TransformNames[transformId]);
    const Color shapeColor = Data::Color[run.colorIdList[transformId]];

    GameObject& copy = Instantiate("Bodies/" + name);
    body = &copy;
    copy.name = name;
    copy.transform().SetParent(&transform(), false);
    copy.transform().localPosition = Vector3(0, 0, 0);
    copy.transform().localRotation = Quaternion(1, 0, 0, 0);

    const std::string model = "Models/" + Live<RunState>(*this).character + name;
    SkinnedMeshRenderer& mesh = Need(copy.GetComponentInChildren<SkinnedMeshRenderer>(), copy);
    mesh.sharedMesh = &Resources::Load<Mesh>(model);
    mesh.sharedMaterials = ModelMaterials(scene, model);
    mesh.material().color = shapeColor;

    Animator& newAnimator = Need(copy.GetComponent<Animator>(), copy);
    if (running) {
        int status = animator->GetInteger("Status");
        // A special move belongs to the old shape. Carried over, a swinging LongHand turned Fat
        // would get the slope bonus without a slope.
        if (status == PlayerStatus::SpecialMove) status = PlayerStatus::Run;
        newAnimator.SetInteger("Status", status);
        const char* state = status != PlayerStatus::Run          ? "Attack"
                            : transformId == TransformId::Winged ? "Fly"
                                                                 : "Run";
        // Starting at the old animation's normalized time keeps the stride from jumping back to
        // its first frame.
        newAnimator.Play(state, 0, animator->GetCurrentStateNormalizedTime(0));
        transformAudio->Play();
    }

    // Every earlier body goes, not only the first: two changes within one frame must still
    // leave one body under the root.
    if (transform().childCount() >= 2) {
        // Child 0 is the oldest body, as the new one was added last. The first body ever built is
        // alone under the root and causes no freeze.
        run.freezeUntilGone(transform().GetChild(0)->gameObject());
        for (Transform* child : transform().children()) {
            if (&child->gameObject() != &copy) scene.Destroy(child->gameObject());
        }
    }

    animator = &newAnimator;
    bodyRigidbody = &Need(copy.GetComponent<Rigidbody>(), copy);
    // The winged body has its collider on a bone of the armature, the other shapes on the body
    // object itself.
    GameObject& colliderObject =
        transformId == TransformId::Winged
            ? Need(copy.transform().Find("Armature/Body.M"), copy).gameObject()
            : copy;
    bodyCollider = &Need(colliderObject.GetComponent<Collider>(), colliderObject);
    // Sent last, so that listeners find the members already pointing at the new body.
    GameContext::Of(*this).events.Emit(GameEvent::ShapeChanged{transformId});
}

void Player::SpeedUp() {
    // Pickups add up: a second one taken with 0.3 s left gives 0.7 s, and the afterimages get that
    // whole remaining time.
    fastTime += fastStep;
    if (AfterimageEffect* afterimages = GetComponentInChildren<AfterimageEffect>()) {
        afterimages->time = fastTime;
    }
    speedUpAudio->Play();
}

Sequence Player::Attack() {
    RunState& run = Live<RunState>(*this);
    Enemy& enemy = Live<Enemy>(*this);
    run.controllable = false;
    animator->SetInteger("Status", PlayerStatus::FinalAttack);
    bodyCollider->isTrigger = true;
    running = false;
    enemy.targetPositions.clear();
    co_await Wait(0.25f);

    // Otherwise the extra downward force in Enemy::Update would work against the lift.
    enemy.useGravity = false;
    Move& lift = Need(enemy.GetComponent<Move>(), enemy.gameObject());
    lift.targets[0] = enemy.transform().position() + Vector3(0, 7, 0);
    lift.velocity = 7;
    lift.Begin();
    enemy.animator->SetInteger("Status", EnemyStatus::Run);
    co_await Wait(0.25f);

    attackAudio->Play();
    co_await Wait(0.5f);

    // This comes 0.75 s after the lift began. The collider turns solid again only once the enemy
    // is gone.
    enemy.PutAway();
    bodyCollider->isTrigger = false;
    run.won();
}

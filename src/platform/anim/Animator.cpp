/*
 * Turns parameter changes and Play calls into a current state, then advances that state's time and
 * writes its clip's pose to the bones. Bind notices a changed controller lazily, at the next
 * SetInteger, Play or Evaluate, and Enter is where a state and its start time are set. Until Bind
 * has run, the getters answer through CurrentState as if the first state were already entered.
 */
#include "Animator.h"

#include <cmath>
#include <string>

#include "AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

void Animator::SetInteger(std::string_view parameter, int value) {
    // A parameter never set reads 0, so setting 0 first is no change either.
    if (GetInteger(parameter) == value) return;
    integers_.insert_or_assign(std::string(parameter), value);
    // Binding first lets a newly assigned controller enter its first state before the transition
    // is looked up; otherwise that later reset would undo the transition. The value is stored even
    // without a controller.
    Bind();
    if (!bound_) return;
    const int next = bound_->StateFor(parameter, value);
    if (next >= 0 && next != stateIndex_) Enter(next, 0);
}

int Animator::GetInteger(std::string_view parameter) const {
    auto found = integers_.find(parameter);
    return found != integers_.end() ? found->second : 0;
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    if (layer != 0) {
        Log::Write("animator on \"" + gameObject().name + "\": there is no layer " +
                   std::to_string(layer));
        return;
    }
    Bind();
    const int index = bound_ ? bound_->FindState(state) : -1;
    if (index < 0) {
        Log::Write("animator on \"" + gameObject().name + "\": no state \"" + std::string(state) +
                   "\"");
        return;
    }
    if (!normalizedTime) {
        if (index != stateIndex_) Enter(index, 0);
        return;
    }
    Enter(index, std::isfinite(*normalizedTime) ? *normalizedTime : 0);
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    const AnimatorController::State* state = layer == 0 ? CurrentState() : nullptr;
    return state ? std::string_view(state->name) : std::string_view();
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    const AnimatorController::State* state = layer == 0 ? CurrentState() : nullptr;
    if (!state || !state->clip || !(state->clip->length() > 0)) return 0;
    // Before the controller is bound the animator sits at the start of its first state.
    if (bound_ != controller) return 0;
    // 3 seconds into a clip of 2 gives 1.5: one full turn and half of the next.
    return stateTime_ / state->clip->length();
}

void Animator::Evaluate(float deltaTime) {
    Bind();
    const AnimatorController::State* state = CurrentState();
    if (!state) return;
    // Time advances before sampling, so a state entered at 0 first shows its pose one step in.
    stateTime_ += deltaTime * speed * state->speed;
    const AnimationClip* clip = state->clip.get();
    if (!clip) return;
    // bones_ is indexed by track number, which means something only for one clip; another clip
    // needs a fresh list of empty references.
    if (clip != boneClip_) {
        boneClip_ = clip;
        bones_.assign(clip->tracks().size(), Ref<GameObject>());
    }
    const float time = clip->WrapTime(stateTime_);
    for (size_t i = 0; i < clip->tracks().size(); ++i) {
        Transform* bone = Bone(i);
        if (!bone) continue;
        const AnimationClip::Track& track = clip->tracks()[i];
        if (auto position = track.PositionAt(time)) bone->localPosition = *position;
        if (auto rotation = track.RotationAt(time)) bone->localRotation = *rotation;
    }
}

void Animator::Awake() {
    gameObject().scene().System<AnimationSystem>().Add(*this);
}

void Animator::OnDestroy() {
    if (auto* system = gameObject().scene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

const AnimatorController::State* Animator::CurrentState() const {
    if (!controller || controller->states.empty()) return nullptr;
    // stateIndex_ still belongs to the previous controller here, so it must not index the new
    // one's states.
    if (bound_ != controller) return &controller->states.front();
    if (stateIndex_ < 0 || stateIndex_ >= static_cast<int>(controller->states.size()))
        return nullptr;
    return &controller->states[stateIndex_];
}

void Animator::Bind() {
    if (bound_ == controller) return;
    bound_ = controller;
    stateIndex_ = -1;
    stateTime_ = 0;
    // Clearing this too makes the next Evaluate size bones_ again, even when the new controller
    // uses the same clip.
    boneClip_ = nullptr;
    bones_.clear();
    if (bound_ && !bound_->states.empty()) Enter(0, 0);
}

void Animator::Enter(int stateIndex, float normalizedTime) {
    stateIndex_ = stateIndex;
    const AnimationClip* clip = bound_->states[stateIndex].clip.get();
    // Converts to seconds: 0.5 in a clip of 2 seconds starts at 1. bound_ must be set and the
    // index valid.
    stateTime_ = clip ? normalizedTime * clip->length() : 0;
}

Transform* Animator::Bone(size_t trackIndex) {
    Ref<GameObject>& bone = bones_[trackIndex];
    if (!bone) {
        // Relies on Evaluate having set boneClip_ and sized bones_ to its tracks.
        Transform* found = transform().Find(boneClip_->tracks()[trackIndex].path);
        if (!found) return nullptr;
        bone = &found->gameObject();
    }
    return &bone->transform();
}

/*
 * Sets up a gate with two shapes and applies the chosen one when the runner enters. Build fills
 * transformIds, which the colours, the figures and OnTriggerEnter all index the same way. Entering
 * switches the gate off, changes the runner's body and then asks for the next segment.
 */
#include "runners/TransformTrigger.h"

#include <algorithm>
#include <string>

#include "data/Algorithm.h"
#include "data/Data.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
constexpr float halfAlpha = 0.75f;

Color ShapeColor(const Component& part, int32_t transformId) {
    return Data::Color[Live<RunState>(part).colorIdList[transformId]];
}
}  // namespace

void TransformTrigger::Build() {
    std::vector<int32_t> candidates = Live<RunState>(*this).transformIdList;
    // Leaves out the shape the runner has at the time of building, so the level needs at least
    // three shapes when the runner's is among them.
    auto own = std::find(candidates.begin(), candidates.end(), Live<Player>(*this).transformId);
    if (own != candidates.end()) candidates.erase(own);
    Algorithm::Mix(candidates);
    if (candidates.size() < 2) Log::Fatal("a gate needs two shapes besides the runner's");
    // Build is meant to run once per gate: a second call would append entries that nothing reads
    // and add two more figures.
    transformIds.push_back(candidates[0]);
    transformIds.push_back(candidates[1]);

    const char* halves[] = {"LeftTransformBackground", "RightTransformBackground"};
    for (int i = 0; i < 2; ++i) {
        Transform* half = transform().Find(halves[i]);
        MeshRenderer* renderer = half ? half->gameObject().GetComponent<MeshRenderer>() : nullptr;
        if (!renderer) Log::Fatal(std::string("the gate has no coloured half ") + halves[i]);
        renderer->material().color =
            Algorithm::ColorWithAlpha(ShapeColor(*this, transformIds[i]), halfAlpha);
    }

    const std::string& character = Live<RunState>(*this).character;
    for (int i = 0; i < 2; ++i) {
        const std::string name(Data::TransformNames[transformIds[i]]);
        GameObject& figure = Instantiate("Models/" + character + name);
        figure.transform().SetParent(&transform(), false);
        // Figure 0 stands at local x 2.5 and figure 1 at -2.5, while a runner at world x 0 or more
        // gets entry 1. The two agree when the gate is turned half about its vertical axis.
        figure.transform().localPosition = Vector3(2.5f - 5.0f * i, 0, 0.01f);
        figure.transform().localRotation = Quaternion(1, 0, 0, 0);
        SkinnedMeshRenderer* mesh = figure.GetComponentInChildren<SkinnedMeshRenderer>();
        if (!mesh) Log::Fatal("the model of a gate figure has no skinned mesh");
        mesh->material().color = ShapeColor(*this, transformIds[i]);
        mesh->castShadows = false;
        mesh->receiveShadows = false;
        Animator& animator = figure.AddComponent<Animator>();
        animator.controller = &Resources::Load<AnimatorController>("Animators/Player" + name);
        animator.Play("Win", 0, 0.5f);
        // Speed 0 holds the figure in the pose halfway through the animation.
        animator.speed = 0;
    }
}

void TransformTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != GameLayer::Player) return;
    // A gate whose segment was never built offers nothing; the runner keeps its shape.
    if (transformIds.size() < 2) return;
    // The gate acts once.
    GetComponent<Collider>()->enabled = false;
    gameObject().SetActive(false);

    Player& player = Live<Player>(*this);
    // A runner exactly in the middle, at x 0, takes entry 1.
    player.transformId = transformIds[player.transform().position().x >= 0 ? 1 : 0];
    player.TransformBody();
    // Called after the body change, so a gate built by this call leaves out the new shape.
    Live<RunState>(*this).buildNextSegment();
}

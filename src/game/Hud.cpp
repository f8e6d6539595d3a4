/*
 * Turns run state and reported hits into score, labels, sounds and overlays. A picked diamond goes
 * through ShowDiamond into UpdateScore, which changes the shared score, its text and the best
 * score together. The marker and the danger display are worked out afresh every frame from the
 * runners' positions. ShowDanger also keeps a little memory in the game state, so that a slow-down
 * lasting many frames counts as one hit.
 */
#include "game/Hud.h"

#include <algorithm>
#include <string>

#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "game/SceneBindings.h"
#include "game/SceneLookup.h"
#include "motion/LocalMove.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Cues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

using SceneLookup::Below;
using SceneLookup::Own;

namespace {
// Milliseconds of the phone's buzz when the runner hits something.
constexpr int hitPulse = 40;
// The marker's travel over the normal course; the end stretch takes as much again.
constexpr float barSpan = 384;
// A diamond's label stands this high above it and rises this many canvas units as it fades.
constexpr float diamondLabelHeight = 1;
constexpr float diamondLabelRise = 64;
// A hit's flash lasts this long, at most this opaque; the red edge at its nearest.
constexpr float hitFlashTime = 0.3f;
constexpr float hitFlashAlpha = 0.35f;
constexpr float dangerEdgeAlpha = 0.8f;

}  // namespace

void Hud::UpdateScore(int32_t newAdd) {
    int32_t& score = bindings.game->state.score;
    // Saturating, so a score at the top of the 32-bit range stays there instead of wrapping to a
    // negative one.
    score = Algorithm::SaturatingAdd(score, newAdd);
    bindings.scoreText->text = std::to_string(score);
    // Gets the new total, not the amount added.
    bindings.profile().KeepBestScore(score);
}

void Hud::ShowDiamond(int32_t value, const Vector3& position) {
    UpdateScore(value);
    GameObject& label = Instantiate("UIs/RewardText");
    Transform& placement = label.transform();
    // Parent, position and scale are set before localPosition is read for the rise, because that
    // value depends on all of them.
    placement.SetParent(&bindings.playerInterface->transform(), true);
    placement.SetPosition(
        bindings.MainCamera().WorldToScreenPoint(position + Vector3(0, diamondLabelHeight, 0)));
    placement.localScale = Vector3(1, 1, 1);
    Own<Label>(label).text = "+" + std::to_string(value);
    // Overwrites the first waypoint, so the label prefab must bring at least one.
    Own<LocalMove>(label).targets[0] = placement.localPosition + Vector3(0, diamondLabelRise, 0);
    // A diamond worth 1 is the ordinary kind and makes no special sound.
    if (value != 1) bindings.specialDiamondAudio->Play();
}

void Hud::PlayBreaking(int layer) const {
    AudioSource& audio =
        layer == GameLayer::Enemy ? *bindings.enemyBrokenAudio : *bindings.playerBrokenAudio;
    // Several pieces broken in quick succession share one playing sound instead of restarting it.
    if (!audio.isPlaying()) audio.Play();
    if (layer != GameLayer::Enemy) Cues::Pulse(hitPulse);
}

void Hud::MoveProgressMarker() const {
    const float z = bindings.player().transform().position().z;
    bindings.playerImage->SetAnchoredPosition(Vector2(ProgressX(z, bindings.run->flipped), 0));
}

// On a course of length 1000, z = 250 gives 250 / 1000 * 384 = 96. At z = 1000 both formulas give
// 384, so the marker does not jump at the turn, and halfway along the end stretch it stands at
// 576. The run length must be set and not zero.
float Hud::ProgressX(float z, bool onEndStretch) const {
    const float course = static_cast<float>(bindings.run->length);
    const float stretch = static_cast<float>(RunTuning::endStretchLength);
    return onEndStretch ? barSpan + (z - course) / stretch * barSpan : z / course * barSpan;
}

void Hud::ShowDanger() const {
    GameState& state = bindings.game->state;
    GameState::Danger& danger = state.danger;
    const RunState& run = *bindings.run;
    // Clears hits, flash and closeness left from the last run, from the time a level is laid until
    // the runner starts.
    if (!run.started) danger = {};
    // From the start until the turn the chaser is behind; from the turn on the runner chases.
    const bool chased = state.screen == GameScreen::Run || state.screen == GameScreen::Paused;
    if (run.started && chased && !run.flipping && !run.flipped) {
        const Player& player = bindings.player();
        const float gap =
            player.transform().position().z - bindings.enemy().transform().position().z;
        // 0 at the distance the chaser keeps, 1 where it attacks. With those at 10 and 2, a gap of
        // 6 gives (10 - 6) / (10 - 2) = 0.5. The clamp covers gaps outside that span.
        danger.closeness =
            std::clamp((RunTuning::chaserKeepsBehind - gap) /
                           (RunTuning::chaserKeepsBehind - RunTuning::chaserAttacksAt),
                       0.0f, 1.0f);
        // A hit is a slow-down starting, as the level watch counts them.
        const bool slowed = player.slowTime > 0;
        // True only in the frame the slow-down begins.
        if (slowed && !danger.slowed) {
            // The hit counts even with reduced motion; only the flash is left out.
            ++danger.hits;
            if (!state.reducedMotion) danger.flashLeft = hitFlashTime;
        }
        // Stored after the comparison above, which needs the previous frame's value.
        danger.slowed = slowed;
    } else {
        // Only the edge goes at once; a flash already begun still fades out below.
        danger.closeness = 0;
    }
    danger.flashLeft = std::max(danger.flashLeft - Time::deltaTime, 0.0f);
    bindings.dangerEdge->color.a = danger.closeness * dangerEdgeAlpha;
    // Fades evenly: with 0.15 s of 0.3 left, the alpha is 0.5 * 0.35 = 0.175.
    bindings.hitFlash->color.a = danger.flashLeft / hitFlashTime * hitFlashAlpha;
}

void Hud::ShowPlayerImage() const {
    const std::string& character = *bindings.profile().record().currentCharacter;
    GameObject& image = bindings.playerImage->gameObject();
    Own<Image>(image).sprite =
        &Resources::Load<Sprite>("Sprites/Characters/" + character + "Background");
    // The portrait is the first child of the marker, drawn over the background sprite set above.
    Own<Image>(image.transform().GetChild(0)->gameObject()).sprite =
        &Resources::Load<Sprite>("Sprites/Characters/" + character);
}

void Hud::TintPortrait(int32_t transformId) const {
    // The shape id is a position in the level's shuffled list, so the same shape can have another
    // colour in the next level.
    Own<Image>(Below(bindings.playerImage->gameObject(), "Image")).color =
        Data::Color[bindings.run->colorIdList[transformId]];
}

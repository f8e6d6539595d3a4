/*
 * Shows a recorded run beside the player's own by moving a see-through figure and a marker on the
 * progress bar. Follow drives it: the run's start calls Begin, which picks the record and makes
 * the marker, then Show places both on each call until the run stops and End clears them. The
 * record's checkpoints give the place for the time since Begin, while turn, shape and pose are
 * taken from the live player.
 */
#include "record/Ghost.h"

#include <algorithm>
#include <string>

#include "content/Assembly.h"
#include "content/Skeleton.h"
#include "data/Data.h"
#include "data/Profile.h"
#include "game/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "record/BestRuns.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {
// Enough to see through, enough to tell apart from the scenery.
constexpr float figureAlpha = 0.5f;
constexpr float markerAlpha = 0.7f;
// The ghost's marker rides just above the bar, smaller than the runner's.
const Vector2 markerSize{60, 60};
constexpr float markerRise = 64;

// The figure's bones take the pose of the runner's, pair by pair, as an afterimage does.
void CopyPose(Transform& to, const Transform& from) {
    // Local values are copied, so the figure keeps its own place in the world while its bones move
    // like the runner's.
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    // Children are paired by index; those beyond the shorter list are left as they are.
    const int pairs = std::min(to.childCount(), from.childCount());
    for (int i = 0; i < pairs; ++i) CopyPose(*to.GetChild(i), *from.GetChild(i));
}
}  // namespace

// Needs at least one checkpoint, with times that do not go back. Before the first and after the
// last the place stays at that end.
Vector3 Ghost::PlaceAt(const RunRecord& best, float time) {
    const std::vector<RunRecord::Checkpoint>& points = best.checkpoints;
    auto after = std::find_if(points.begin(), points.end(),
                              [time](const RunRecord::Checkpoint& p) { return p.time > time; });
    if (after == points.begin()) return {points.front().x, points.front().y, points.front().z};
    if (after == points.end()) return {points.back().x, points.back().y, points.back().z};
    const RunRecord::Checkpoint& a = *(after - 1);
    const RunRecord::Checkpoint& b = *after;
    // a.time <= time < b.time, so the divisor is above zero. Between z 10 at 2 s and z 30 at 4 s,
    // time 2.5 gives a share of 0.25 and z 15.
    const float share = (time - a.time) / (b.time - a.time);
    return glm::mix(Vector3(a.x, a.y, a.z), Vector3(b.x, b.y, b.z), share);
}

bool Ghost::shown() const {
    return static_cast<bool>(figure_);
}

void Ghost::Follow() {
    const RunState* run = game_.Find<RunState>();
    // Begin and Show fetch these with Get, so they are looked for first.
    if (!run || !game_.Find<Player>() || !game_.Find<GameplayManager>()) return;
    // Begin must come before Show, which needs the start time and the marker; End clears best_, so
    // nothing is shown after it.
    if (run->started && !following_) Begin();
    if (!run->started && following_) End();
    if (best_) Show(PlaceAt(*best_, Time::time - startTime_));
}

void Ghost::Begin() {
    // Set even when no record is found, so the file is looked up once a run and not on each step.
    following_ = true;
    startTime_ = Time::time;
    // raced_ is copied, not moved, so the next run can race it again.
    best_ = raced_ ? raced_ : BestRuns::Load(game_.profile->record().currentLevel);
    if (!best_) return;
    const GameplayManager& game = game_.Get<GameplayManager>();
    // The marker hangs on the parent of the player's own image, so both move along the same bar.
    GameObject& bar = game.bindings.playerImage->transform().parent()->gameObject();
    RectTransform& marker =
        Assembly::UiChild(bar, "GhostImage", {0, 0.5f}, {0, markerRise}, markerSize);
    Image& image = marker.gameObject().AddComponent<Image>();
    image.sprite =
        &Resources::Load<Sprite>("Sprites/Characters/" + *game_.profile->record().currentCharacter);
    image.color = Color(1, 1, 1, markerAlpha);
    image.raycastTarget = false;
    marker_ = marker.gameObject();
}

void Ghost::End() {
    following_ = false;
    best_.reset();
    shape_ = -1;
    for (Ref<GameObject>* object : {&figure_, &marker_}) {
        if (*object) Destroy(**object);
        *object = Ref<GameObject>();
    }
}

void Ghost::Show(const Vector3& at) {
    // shape_ names the shape the figure was built for. It is -1 after End, and figure_ is empty
    // until the first Show of a run.
    const Player& player = game_.Get<Player>();
    // A figure of the runner's shape, made again when the shape changes.
    if (shape_ != player.transformId || !figure_) {
        if (figure_) Destroy(*figure_);
        const std::string name(Data::TransformNames[player.transformId]);
        GameObject& figure = player.gameObject().scene().CreateObject("Ghost");
        SkinnedMeshRenderer& mesh =
            Skeleton::ForShape(player.transformId)
                .BuildFigure(figure, "Models/" + *game_.profile->record().currentCharacter + name,
                             "Materials/Afterimage");
        mesh.material().color = Color(0.35f, 0.65f, 1, figureAlpha);
        mesh.castShadows = false;
        figure_ = figure;
        shape_ = player.transformId;
    }
    Transform& figure = figure_->transform();
    figure.SetPosition(at);
    // Checkpoints are read for place alone, so the ghost faces the way the runner faces now.
    figure.SetRotation(player.transform().rotation());
    // The body is the runner's child named after its shape.
    const Transform* body = player.transform().Find(std::string(Data::TransformNames[shape_]));
    const Transform* from = body ? body->Find("Armature") : nullptr;
    // When either armature is missing the figure keeps the pose it has.
    if (Transform* to = figure.Find("Armature"); from && to) CopyPose(*to, *from);
    const GameplayManager& game = game_.Get<GameplayManager>();
    // The flag tells the bar whether the ghost is past the run's length.
    const float x =
        game.hud.ProgressX(at.z, at.z > static_cast<float>(game_.Get<RunState>().length));
    // Set on each call, with the height Begin gave it, so only x changes.
    marker_->GetComponent<RectTransform>()->SetAnchoredPosition({x, markerRise});
}

#include "objects/Diamond.h"

#include <string>

#include "game/GameplayManager.h"
#include "motion/LocalMove.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "runners/RunnerTables.h"

namespace {
// The label rises this many canvas units as it fades.
constexpr float rise = 64;
}  // namespace

void Diamond::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != GameLayer::Player) return;
    GameplayManager& manager = *GameplayManager::Instance;
    manager.UpdateScore(value);

    GameObject& label = Instantiate("UIs/RewardText");
    Transform& placement = label.transform();
    placement.SetParent(&manager.playerInterface->transform(), true);
    placement.SetPosition(
        manager.MainCamera().WorldToScreenPoint(transform().position() + Vector3(0, 1, 0)));
    placement.localScale = Vector3(1, 1, 1);
    label.GetComponent<Label>()->text = "+" + std::to_string(value);
    label.GetComponent<LocalMove>()->targets[0] = placement.localPosition + Vector3(0, rise, 0);

    if (value != 1) manager.specialDiamondAudio->Play();
    manager.PauseUntilDestroy(gameObject());
    Destroy(gameObject());
}

#include "runners/Player.h"

#include <string>

#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int32_t winged = 6;
constexpr int specialMove = 4;
constexpr int run = 1;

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
    Instance = this;
}

void Player::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Player::Reset() {
    gameObject().SetActive(true);
    const std::vector<int32_t>& ids = GameplayManager::Instance->transformIdList;
    transformId = ids[Random::Range(0, static_cast<int>(ids.size()))];
    slowTime = fastTime = xTarget = 0;
    running = false;
    transform().SetPosition(Vector3(0, 0, 0));
    transform().SetRotation(Math::Euler(0, 180, 0));
    TransformBody();
}

void Player::TransformBody() {
    GameplayManager& manager = *GameplayManager::Instance;
    Scene& scene = gameObject().scene();
    const std::string name(Data::TransformNames[transformId]);
    const Color shapeColor = Data::Color[manager.colorIdList[transformId]];

    GameObject& copy = Instantiate("Bodies/" + name);
    body = &copy;
    copy.name = name;
    copy.transform().SetParent(&transform(), false);
    copy.transform().localPosition = Vector3(0, 0, 0);
    copy.transform().localRotation = Quaternion(1, 0, 0, 0);

    const std::string model = "Models/" + *SaveSystem::PlayerData->currentCharacter + name;
    SkinnedMeshRenderer& mesh = Need(copy.GetComponentInChildren<SkinnedMeshRenderer>(), copy);
    mesh.sharedMesh = &Resources::Load<Mesh>(model);
    mesh.sharedMaterials = ModelMaterials(scene, model);
    mesh.material().color = shapeColor;

    Animator& newAnimator = Need(copy.GetComponent<Animator>(), copy);
    if (running) {
        int status = animator->GetInteger("Status");
        if (status == specialMove) status = run;
        newAnimator.SetInteger("Status", status);
        const char* state = status != run ? "Attack" : transformId == winged ? "Fly" : "Run";
        newAnimator.Play(state, 0, animator->GetCurrentStateNormalizedTime(0));
        transformAudio->Play();
    }

    // Every earlier body goes, not only the first: two changes within one frame must still
    // leave one body under the root.
    if (transform().childCount() >= 2) {
        manager.PauseUntilDestroy(transform().GetChild(0)->gameObject());
        for (Transform* child : transform().children()) {
            if (&child->gameObject() != &copy) scene.Destroy(child->gameObject());
        }
    }

    animator = &newAnimator;
    bodyRigidbody = &Need(copy.GetComponent<Rigidbody>(), copy);
    GameObject& colliderObject =
        transformId == winged ? Need(copy.transform().Find("Armature/Body.M"), copy).gameObject()
                              : copy;
    bodyCollider = &Need(colliderObject.GetComponent<Collider>(), colliderObject);

    GameObject& portrait =
        Need(manager.playerImage->transform().Find("Image"), manager.playerImage->gameObject())
            .gameObject();
    Need(portrait.GetComponent<Image>(), portrait).color = shapeColor;
}

// The game scene: the controller, the runner and the enemy, the cameras and the light, the
// preview stand, the start segment and the flip area, the sounds the game plays from the
// scene, and the UI. Values the game reads from the scene are set here: the level speed
// factor 1 (levels 1 to 5 keep the pace that later levels reach with all segments), the audio
// sources of the runner, the enemy and the controller, and the menu and run views of the
// camera.
#include "Assembly.h"
#include "Content.h"
#include "Layers.h"
#include "Skeleton.h"
#include "course/Course.h"
#include "game/GameplayManager.h"
#include "motion/AfterimageEffect.h"
#include "motion/ForeverRotate.h"
#include "motion/LocalMove.h"
#include "motion/LocalResize.h"
#include "motion/LocalRotate.h"
#include "motion/Move.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {
// The preview stand is far off the course, where only the UI camera looks.
const Vector3 ReviewPlace(1000, 0, 0);
constexpr uint32_t PreviewMask = 1u << Layers::Preview;

AudioSource& Sound(GameObject& audios, const char* name, bool loop = false) {
    GameObject& object = Assembly::Child(audios, name);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = &Resources::Load<AudioClip>(std::string("Sounds/") + name);
    source.loop = loop;
    return source;
}

void BuildCameras(Scene& scene) {
    GameObject& container = scene.CreateObject("CameraContainer");
    // Starts in the menu view; a run glides it up and behind the runner.
    GameObject& main = Assembly::Child(container, "MainCamera", {0, 1, -10});
    Camera& camera = main.AddComponent<Camera>();
    camera.cullingMask = ~PreviewMask;
    LocalMove& move = main.AddComponent<LocalMove>();
    move.targets = {{0, 7, -8}};
    move.velocity = 10.5f;
    LocalRotate& turn = main.AddComponent<LocalRotate>();
    turn.targets = {{25, 0, 0}};
    turn.velocity = 42;

    GameObject& ui = scene.CreateObject("UICamera");
    // Far enough back and a little down, so that the tallest shape shows whole above the
    // shop's pages.
    ui.transform().localPosition = ReviewPlace + Vector3(0, 0.3f, -11);
    ui.transform().localRotation = Math::Euler(10, 0, 0);
    Camera& uiCamera = ui.AddComponent<Camera>();
    uiCamera.cullingMask = PreviewMask;
    uiCamera.depth = 1;
    uiCamera.clearFlags = Camera::ClearFlags::SolidColor;
    uiCamera.backgroundColor = Color(0.16f, 0.2f, 0.32f, 1);
}

void BuildReviewArea(Scene& scene) {
    GameObject& area = scene.CreateObject("ReviewArea");
    area.transform().localPosition = ReviewPlace;
    // Child 0 holds the preview model, facing the UI camera and turning slowly.
    GameObject& stand = Assembly::Child(area, "Stand");
    stand.transform().localRotation = Math::Euler(0, 180, 0);
    stand.AddComponent<ForeverRotate>().angularVelocity = Vector3(0, 30, 0);
    GameObject& pedestal = Assembly::Child(area, "Pedestal");
    pedestal.layer = Layers::Preview;
    Assembly::AddMesh(pedestal, "Meshes/Stand", "Materials/Stand");
}

Player& BuildPlayer(Scene& scene, GameObject& audios) {
    GameObject& root = scene.CreateObject("Player");
    Player& player = root.AddComponent<Player>();
    player.transformAudio = &Sound(audios, "Transform");
    player.speedUpAudio = &Sound(audios, "SpeedUp");
    player.attackAudio = &Sound(audios, "Attack");
    return player;
}

void BuildEnemy(Scene& scene, GameObject& audios) {
    GameObject& root = scene.CreateObject("Enemy");
    root.layer = Layers::Enemy;
    root.transform().localPosition = Vector3(0, 0, -20);
    root.AddComponent<Animator>().controller =
        &Resources::Load<AnimatorController>("Animators/Enemy");
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.mass = 100;
    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.2f;
    capsule.center = Vector3(0, 1.1f, 0);
    Move& leap = root.AddComponent<Move>();
    leap.targets = {{0, 0, -20}};
    leap.velocity = 10;
    // The flip start shrinks it to this scale.
    LocalResize& shrink = root.AddComponent<LocalResize>();
    shrink.targets = {Vector3(0.6f)};
    shrink.velocity = 2;
    Skeleton::Enemy().BuildFigure(root, "Models/Enemy", "Materials/Enemy");
    root.AddComponent<AfterimageEffect>();
    Enemy& enemy = root.AddComponent<Enemy>();
    enemy.runAudio = &Sound(audios, "EnemyRun", true);
    enemy.growlAudio = &Sound(audios, "Growl");
    enemy.miniaturizeAudio = &Sound(audios, "Miniaturize");
}

void BuildWorld(Scene& scene) {
    GameObject& sun = scene.CreateObject("DirectionalLight");
    sun.transform().localRotation = Math::Euler(50, -30, 0);
    sun.AddComponent<Light>().intensity = 1.1f;
    RenderSettings& settings = scene.System<RenderWorld>().settings;
    settings.skybox = &Resources::Load<Material>("Materials/Sky");
    // A cool fill a little above the default, so faces turned from the sun keep their colour.
    settings.ambientLight = Color(0.5f, 0.52f, 0.58f);
    settings.fog = true;
    settings.fogColor = Color32(190, 220, 255);
    settings.fogStartDistance = 60;
    settings.fogEndDistance = 220;
}
}  // namespace

GameObject& Content::BuildGameScene(Scene& scene) {
    RegisterAll();
    Scene::BuildScope scope(scene);
    Layers::ApplyMatrix(scene);
    BuildWorld(scene);
    GameObject& controller = scene.CreateObject("GameplayManager");
    controller.AddComponent<RunState>().speed = 1;
    controller.AddComponent<Course>();
    controller.AddComponent<GameplayManager>();
    // The controller's three sounds are bound by name at start-up; the runners' are set here.
    GameObject& audios = scene.CreateObject("Audios");
    Sound(audios, "SpecialDiamond");
    Sound(audios, "PlayerBroken");
    Sound(audios, "EnemyBroken");
    BuildCameras(scene);
    BuildReviewArea(scene);
    BuildStartSegment(scene);
    BuildFlipArea(scene);
    BuildPlayer(scene, audios);
    BuildEnemy(scene, audios);
    BuildInterface(scene, controller);
    return controller;
}

/*
 * Builds the game's scene and the resources it loads in code, so tests run the game's own
 * components on plain pictures, meshes and sounds. RegisterResources files factories under
 * resource paths. Build then needs them to assemble menu, runners, cameras and triggers, while
 * bodies and course pieces stay templates. The fixture ties both to a save on disk: SetUp makes a
 * temporary folder and registers, StartScene writes a record, builds and runs one frame, and
 * TearDown takes it all down. Object names and paths are the contract between these steps, since
 * buttons, bones and test lookups are found by them.
 */
#include "GameTestScene.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "course/Segment.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/GameplayManager.h"
#include "game/SelectButton.h"
#include "motion/ActivateObjectAfterTime.h"
#include "motion/ForeverRotate.h"
#include "motion/LocalMove.h"
#include "motion/LocalResize.h"
#include "motion/LocalRotate.h"
#include "motion/Move.h"
#include "motion/Rotate.h"
#include "objects/Cannon.h"
#include "objects/Diamond.h"
#include "objects/FlipTrigger.h"
#include "objects/FlippingTrigger.h"
#include "objects/Gate.h"
#include "objects/Obstacle.h"
#include "objects/Slope.h"
#include "objects/SpeedUp.h"
#include "objects/Spike.h"
#include "objects/StartFlippingTrigger.h"
#include "objects/SwingTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichText3D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {

// The child is made in its parent's scene, so helpers that only hold an object can grow a tree
// without being handed the scene.
GameObject& Child(GameObject& parent, std::string name) {
    GameObject& child = parent.scene().CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A path below `root`, made as needed.
GameObject& Path(GameObject& root, std::string_view path) {
    // Existing objects are reused, so paths with a common start share it:
    // "LoseBackground/DiamondText" makes the background and the text, and
    // "LoseBackground/RetryButton" afterwards finds that background and adds only the button. An
    // empty path gives back `root`.
    GameObject* at = &root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string name(path.substr(0, slash));
        Transform* found = at->transform().Find(name);
        at = found ? &found->gameObject() : &Child(*at, name);
        // The last name needs its own case: npos + 1 wraps to 0, so substr would return the same
        // path and the loop would not end. "DiamondImage/Price" has its slash at 12, leaves
        // "Price", then leaves an empty view.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return *at;
}

// A picture without pixels: only its name and size matter here.
std::shared_ptr<Sprite> PlainSprite(const std::string& path, float side) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->size = Vector2(side, side);
    return sprite;
}

// Registers the material on the first request for its path, so templates can name any material
// without a list of them kept elsewhere. Callers get a plain pointer and do not own it.
Material* SharedMaterial(const std::string& path) {
    if (!Resources::HasAsset(path)) {
        // The path is captured by value because the factory can run after the caller's string is
        // gone.
        Resources::RegisterAsset<Material>(path,
                                           [path] { return std::make_shared<Material>(path); });
    }
    return &Resources::Load<Material>(path);
}

// Adds a renderer only. A piece that must be hit also needs a collider, as the wall and the
// missile add for themselves.
MeshRenderer& Box(GameObject& object) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMaterials = {SharedMaterial("Materials/Piece")};
    return renderer;
}

// For templates that are one visible object. Those with moving or separate parts start from an
// empty root and call Box on the children instead.
GameObject& Piece(Scene& scene, std::string name) {
    GameObject& piece = scene.CreateObject(std::move(name));
    Box(piece);
    return piece;
}

// Each call adds another source, even on the same object, so three calls on the player give three
// sources that are set up separately. "Sounds/Beep" has to be registered before the first call.
AudioSource& Sound(GameObject& object) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = &Resources::Load<AudioClip>("Sounds/Beep");
    return source;
}

// The stride keys `bone`, a path below the animated object ("" for the object itself).
std::shared_ptr<AnimatorController> Controller(const std::string& name, bool winged,
                                               const std::string& bone = "") {
    // Both keys hold the same zero position, so the bone rests at its origin for the whole clip
    // and poses stay predictable.
    auto clip = std::make_shared<AnimationClip>("Stride", true);
    clip->AddPositionKey(bone, 0, Vector3(0, 0, 0));
    clip->AddPositionKey(bone, 1, Vector3(0, 0, 0));
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    // The states share one clip and differ by name, so a test can tell them apart by the state's
    // name but not by the pose.
    for (const char* state : {"Idle", "Run", "Fly", "Attack", "Win"}) {
        controller->states.push_back({state, clip, 1});
    }
    // A winged body flies where the others run. Status 4 thus leads to "Fly" for the winged shape
    // and to "Run" for the rest, while 2 and 3 lead to "Attack" for both.
    const char* running = winged ? "Fly" : "Run";
    controller->transitions = {{"Status", 0, "Idle"},
                               {"Status", 1, running},
                               {"Status", 2, "Attack"},
                               {"Status", 3, "Attack"},
                               {"Status", 4, running}};
    return controller;
}

// Registers two sprites for each character, the second with "Background" added to its path, and
// one model for each pair of character and shape.
void RegisterCharacters() {
    for (std::string_view character : Data::CharacterNames) {
        // An owned copy, since the factories below keep the name beyond this loop.
        const std::string name(character);
        for (const char* sprite : {"", "Background"}) {
            const std::string path = "Sprites/Characters/" + name + sprite;
            Resources::RegisterAsset<Sprite>(path, [path] { return PlainSprite(path, 256); });
        }
        for (std::string_view shape : Data::TransformNames) {
            const std::string path = "Models/" + name + std::string(shape);
            // The mesh and the model template share one path but are registered separately, so the
            // same name serves for loading the bare mesh and for making the whole object.
            Resources::RegisterAsset<Mesh>(path, [path] {
                auto mesh = std::make_shared<Mesh>();
                mesh->name = path;
                return mesh;
            });
            Resources::RegisterTemplate(path, [name](Scene& scene) -> GameObject& {
                GameObject& root = scene.CreateObject("Model");
                auto& mesh = Child(root, "Mesh").AddComponent<SkinnedMeshRenderer>();
                // The character's own material comes first and the eyes second, so code or tests
                // that pick a material by index depend on this order. All shapes of a character
                // use the same material path.
                mesh.sharedMaterials = {SharedMaterial(GameTestScene::ModelMaterialPath(name)),
                                        SharedMaterial("Materials/Eyes")};
                return root;
            });
        }
    }
}

// Registers an animator controller and a body template for each shape. The template loads its
// controller when it is instantiated, by a path built from the same shape name, so the two names
// must stay in step.
void RegisterBodies() {
    for (size_t id = 0; id < Data::TransformNames.size(); ++id) {
        const std::string shape(Data::TransformNames[id]);
        const bool winged = shape == "Winged";
        Resources::RegisterAsset<AnimatorController>(
            "Animators/Player" + shape, [shape, winged] { return Controller(shape, winged); });
        Resources::RegisterTemplate(
            "Bodies/" + shape, [shape, winged](Scene& scene) -> GameObject& {
                GameObject& root = scene.CreateObject("Body");
                Animator& animator = root.AddComponent<Animator>();
                animator.controller =
                    &Resources::Load<AnimatorController>("Animators/Player" + shape);
                root.AddComponent<Rigidbody>().mass = 100;
                // Path makes both "Armature" and "Body.M" here, for every shape, though only the
                // winged one puts its collider on the bone.
                GameObject& bodyBone = Path(root, "Armature/Body.M");
                // The layer goes with the collider: on the winged body both sit on the bone and
                // the root keeps its default layer, on the others both sit on the root.
                GameObject& colliderObject = winged ? bodyBone : root;
                colliderObject.layer = 3;
                colliderObject.AddComponent<CapsuleCollider>().height = 3;
                if (winged) {
                    // The bone's parent is "Armature", so a winged body has two movers, one for
                    // the armature within the body and one for the body as a whole. Other shapes
                    // have just the one on the root.
                    bodyBone.transform().parent()->gameObject().AddComponent<LocalMove>();
                    root.AddComponent<LocalMove>();
                } else {
                    root.AddComponent<LocalMove>();
                }
                auto& mesh = Child(root, "Mesh").AddComponent<SkinnedMeshRenderer>();
                mesh.sharedMaterials = {SharedMaterial("Materials/Body")};
                return root;
            });
    }
    // The enemy's animator sits on its own object, which the chase moves: its stride keys a bone.
    Resources::RegisterAsset<AnimatorController>(
        "Animators/Enemy", [] { return Controller("Enemy", false, "Armature"); });
}

// Registers templates only. No object exists until one is instantiated, so what a template loads
// or refers to is looked up at that time.
void RegisterCourse() {
    Resources::RegisterTemplate("Objects/Segment", [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Segment");
        root.AddComponent<Segment>();
        GameObject& roads = Child(root, "Roads");
        // Named "Road0" to "Road5" under "Roads". The start segment in Build follows the same
        // layout with four.
        for (int i = 0; i < 6; ++i) Box(Child(roads, "Road" + std::to_string(i)));
        GameObject& gate = Child(root, "TransformGate");
        gate.transform().localPosition = Vector3(0, 0, 2);
        // Its local +x points to the course's left, where entry 0 is taken.
        gate.transform().localRotation = Math::Euler(0, 180, 0);
        gate.AddComponent<TransformTrigger>();
        BoxCollider& volume = gate.AddComponent<BoxCollider>();
        // As a trigger the volume reports the runner's contact without blocking the way.
        volume.isTrigger = true;
        volume.size = Vector3(12, 4, 0.5f);
        Box(Child(gate, "LeftTransformBackground"));
        Box(Child(gate, "RightTransformBackground"));
        return root;
    });
    Resources::RegisterTemplate(
        "Objects/EndRoad", [](Scene& scene) -> GameObject& { return Piece(scene, "EndRoad"); });
    for (const char* path : {"Objects/Column1", "Objects/Column2"}) {
        Resources::RegisterTemplate(
            path, [](Scene& scene) -> GameObject& { return Piece(scene, "Column"); });
    }
    // Solid, since its collider is not a trigger. The missile below has the same layer, kind of
    // collider and slow time, so a change to one probably belongs in the other.
    Resources::RegisterTemplate("Obstacles/Wall", [](Scene& scene) -> GameObject& {
        GameObject& wall = Piece(scene, "Wall");
        wall.layer = 7;
        wall.AddComponent<BoxCollider>();
        wall.AddComponent<Obstacle>().slowTime = 0.5f;
        return wall;
    });
    Resources::RegisterTemplate("Obstacles/Cannon", [](Scene& scene) -> GameObject& {
        GameObject& cannon = Piece(scene, "Cannon");
        cannon.AddComponent<Cannon>();
        Sound(cannon);
        return cannon;
    });
    Resources::RegisterTemplate("Obstacles/Gate", [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Gate");
        root.AddComponent<Gate>();
        Sound(root);
        GameObject& door = Child(root, "Door");
        Box(door);
        // The mover sits on the door and its targets are local, so the door slides between 0 and 2
        // along the gate's own z while the root stays where the course puts it.
        LocalMove& move = door.AddComponent<LocalMove>();
        move.targets = {Vector3(0, 0, 0), Vector3(0, 0, 2)};
        move.velocity = 1;
        move.loop = true;
        return root;
    });
    // Fired by cannons towards their first waypoint.
    Resources::RegisterTemplate("Obstacles/Missile", [](Scene& scene) -> GameObject& {
        GameObject& missile = Piece(scene, "Missile");
        missile.layer = 7;
        missile.AddComponent<BoxCollider>();
        missile.AddComponent<Move>().targets = {Vector3(0, 0, 0)};
        missile.AddComponent<Obstacle>().slowTime = 0.5f;
        return missile;
    });
    Resources::RegisterTemplate("Obstacles/Propeller", [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Propeller");
        GameObject& blades = Child(root, "Blades");
        Box(blades);
        // Only the blades turn. The root keeps its rotation, so anything placed or measured by it
        // is unaffected.
        blades.AddComponent<ForeverRotate>().angularVelocity = Vector3(0, 180, 0);
        return root;
    });
    Resources::RegisterTemplate("Obstacles/Spike", [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Spike");
        Spike& spike = root.AddComponent<Spike>();
        GameObject& spikes = Child(root, "Spikes");
        Box(spikes);
        // One mover per direction, both on the same object: up goes to a local height of 1 and
        // down returns to 0. Spike refers to them by pointer, so they have to stay components of
        // this tree.
        spike.spikeUp = &spikes.AddComponent<LocalMove>();
        spike.spikeUp->targets = {Vector3(0, 1, 0)};
        spike.spikeDown = &spikes.AddComponent<LocalMove>();
        spike.spikeDown->targets = {Vector3(0, 0, 0)};
        spike.spikeUpAudio = &Sound(Child(root, "UpSound"));
        spike.spikeDownAudio = &Sound(Child(root, "DownSound"));
        return root;
    });
    for (const auto& [path, value] :
         {std::pair{"Objects/CommonDiamond", 1}, std::pair{"Objects/SpecialDiamond", 5}}) {
        // The value is copied into the lambda under its own name because a structured binding
        // cannot be captured directly before C++20, and a reference would outlive the loop's list.
        // Both kinds are named "Diamond", so tests tell them apart by value, 1 or 5, and not by
        // name.
        Resources::RegisterTemplate(path, [value = value](Scene& scene) -> GameObject& {
            GameObject& diamond = Piece(scene, "Diamond");
            diamond.AddComponent<Diamond>().value = value;
            return diamond;
        });
    }
    Resources::RegisterTemplate("Objects/SpeedUp", [](Scene& scene) -> GameObject& {
        GameObject& pickup = Piece(scene, "SpeedUp");
        pickup.AddComponent<SpeedUp>();
        return pickup;
    });
    Resources::RegisterTemplate("Objects/Slope", [](Scene& scene) -> GameObject& {
        GameObject& slope = Piece(scene, "Slope");
        slope.AddComponent<Slope>();
        return slope;
    });
    // Blown up from a slope the runner takes.
    Resources::RegisterTemplate("Effects/Wind", [](Scene& scene) -> GameObject& {
        GameObject& wind = scene.CreateObject("Wind");
        wind.AddComponent<Move>().targets = {Vector3(0, 0, 0)};
        return wind;
    });
    Resources::RegisterTemplate("Triggers/Swing", [](Scene& scene) -> GameObject& {
        GameObject& swing = Piece(scene, "Swing");
        swing.AddComponent<SwingTrigger>();
        return swing;
    });
    Resources::RegisterTemplate("UIs/MultiplierText", [](Scene& scene) -> GameObject& {
        GameObject& label = scene.CreateObject("MultiplierText");
        // Lifts the label slightly off its parent's origin, so the text does not lie in the same
        // plane.
        label.transform().localPosition = Vector3(0, 0.1f, 0);
        label.AddComponent<RichText3D>();
        return label;
    });
}

// Includes the beep that Sound loads, so Build and the templates with sounds depend on this having
// run.
void RegisterInterface() {
    // Capturing the bare pointer is enough here, as it points to a string literal, which lasts for
    // the whole program.
    for (const char* path : {"Sprites/AudioOn", "Sprites/AudioOff"}) {
        Resources::RegisterAsset<Sprite>(path, [path] { return PlainSprite(path, 128); });
    }
    // 4410 zero samples at 44100 a second make a tenth of a second of silence: a clip with a real
    // length that is not heard.
    Resources::RegisterAsset<AudioClip>("Sounds/Beep", [] {
        return std::make_shared<AudioClip>(std::vector<float>(4410, 0.0f), 44100);
    });
    Resources::RegisterTemplate("UIs/DotImage", [](Scene& scene) -> GameObject& {
        GameObject& dot = scene.CreateObject("Dot");
        dot.AddComponent<RectTransform>();
        Image& image = dot.AddComponent<Image>();
        // An alpha of 63 out of 255 is about a quarter opaque. The dot is also no raycast target,
        // so it does not take touches meant for what lies behind it.
        image.color = Color32(255, 255, 255, 63);
        image.raycastTarget = false;
        return dot;
    });
    Resources::RegisterTemplate("UIs/RewardText", [](Scene& scene) -> GameObject& {
        GameObject& reward = scene.CreateObject("RewardText");
        reward.transform().localScale = Vector3(2, 2, 2);
        reward.AddComponent<RectTransform>();
        reward.AddComponent<RichText>();
        LocalMove& rise = reward.AddComponent<LocalMove>();
        rise.targets = {Vector3(0, 0, 0)};
        rise.velocity = 96;
        rise.autoBegin = true;
        return reward;
    });
    Resources::RegisterTemplate("UIs/SelectButton", [](Scene& scene) -> GameObject& {
        GameObject& button = scene.CreateObject("SelectButton");
        button.AddComponent<RectTransform>().sizeDelta = Vector2(224, 224);
        button.AddComponent<Image>().color = Color(0.5f, 0.5f, 0.5f, 1);
        button.AddComponent<SelectButton>();
        // The portrait is 40 units smaller than the button each way, which leaves a border of 20
        // when centred. It ignores raycasts so that touches reach the button's own image.
        GameObject& portrait = Child(button, "Image");
        portrait.AddComponent<RectTransform>().sizeDelta = Vector2(184, 184);
        Image& picture = portrait.AddComponent<Image>();
        picture.color = Color(0.25f, 0.25f, 0.25f, 1);
        picture.raycastTarget = false;
        return button;
    });
}

// A button that takes touches over `size` canvas units around `position` in its parent.
GameObject& AddButton(GameObject& object, Vector2 position, Vector2 size) {
    // The placement comes before the image and button that rely on it. The image is what a touch
    // hits, so without it the button would have no area to press. The object is returned so that
    // callers can add more to it.
    RectTransform& placement = object.AddComponent<RectTransform>();
    placement.sizeDelta = size;
    placement.SetAnchoredPosition(position);
    object.AddComponent<Image>();
    object.AddComponent<Button>();
    return object;
}

// Laid out, in canvas units, on the 1080 reference width; the buttons keep to the lower part of
// the screen and the shop's middle, away from where the run's tests touch empty screen.
GameObject& BuildInterface(Scene& scene) {
    // Names here must match those in BindButtons, which finds its buttons by path.
    GameObject& ui = scene.CreateObject("PlayerInterface");
    ui.AddComponent<Canvas>();
    GameObject& menu = Child(ui, "MenuBackground");
    GameObject& audio = AddButton(Child(menu, "AudioButton"), {150, 400}, {150, 150});
    // The switch's picture lets touches through to the button under it.
    Child(audio, "Image").AddComponent<Image>().raycastTarget = false;
    AddButton(Child(menu, "ShopButton"), {930, 400}, {180, 180}).AddComponent<Rotate>();
    GameObject& tutorial = Child(ui, "TutorialBackground");
    // Covers the screen and takes every touch, so only its play control leaves it.
    RectTransform& cover = tutorial.AddComponent<RectTransform>();
    cover.anchorMin = Vector2(0, 0);
    cover.anchorMax = Vector2(1, 1);
    // With the anchors in opposite corners the size is relative to the parent's, so zero means
    // exactly as large as the screen and not empty.
    cover.sizeDelta = Vector2(0, 0);
    cover.SetAnchoredPosition(Vector2(0, 0));
    tutorial.AddComponent<Image>();
    GameObject& play = AddButton(Child(tutorial, "PlayButton"), {0, -560}, {440, 160});
    // The play button has to exist before this component can be pointed at it.
    tutorial.AddComponent<ActivateObjectAfterTime>().obj = play;
    // The pages' origin is the middle of the screen.
    GameObject& shop = Child(ui, "ShopBackground");
    // Children of the shop are therefore placed from the centre: the unlock button at (0, -640)
    // lies at (540, 320) on the canvas, and the back button at (-390, 800) lies at (150, 1760).
    shop.transform().localPosition = Vector3(540, 960, 0);
    Child(shop, "SelectButtonLists");
    Child(shop, "DotList").transform().localPosition = Vector3(0, -800, 0);
    GameObject& unlock = AddButton(Child(shop, "UnlockButton"), {0, -640}, {520, 160});
    Path(unlock, "DiamondImage/Price").AddComponent<Text>();
    AddButton(Child(shop, "BackButton"), {-390, 800}, {150, 150});
    Path(ui, "LoseBackground/DiamondText").AddComponent<Text>();
    AddButton(Path(ui, "LoseBackground/RetryButton"), {540, 700}, {440, 160});
    Path(ui, "WinBackground/DiamondText").AddComponent<Text>();
    AddButton(Path(ui, "WinBackground/NextButton"), {540, 700}, {440, 160});
    Child(ui, "LevelText").AddComponent<RichText>();
    Path(ui, "DiamondImage/Count").AddComponent<Text>();
    GameObject& marker = Path(ui, "CompleteBar/PlayerImage");
    marker.AddComponent<RectTransform>();
    marker.AddComponent<Image>();
    Child(marker, "Image").AddComponent<Image>();
    Child(ui, "ScoreText").AddComponent<RichText>();
    Child(ui, "SlideImage");
    // Screens that a button opens start hidden.
    tutorial.SetActive(false);
    shop.SetActive(false);
    return ui;
}

// The handlers the scene binds to its buttons.
void BindButtons(GameObject& ui, GameplayManager& manager) {
    using Handler = void (GameplayManager::*)();
    // Retry and Next share one handler, so losing and winning both go on through NextRunButton.
    const std::pair<const char*, Handler> bindings[] = {
        {"TutorialBackground/PlayButton", &GameplayManager::PlayButton},
        {"MenuBackground/AudioButton", &GameplayManager::AudioButton},
        {"MenuBackground/ShopButton", &GameplayManager::ShopButton},
        {"ShopBackground/BackButton", &GameplayManager::BackButton},
        {"ShopBackground/UnlockButton", &GameplayManager::UnlockButton},
        {"LoseBackground/RetryButton", &GameplayManager::NextRunButton},
        {"WinBackground/NextButton", &GameplayManager::NextRunButton},
    };
    for (const auto& [path, handler] : bindings) {
        // Path makes what it does not find, so a misspelt name would give a new object without a
        // Button instead of an error at the lookup. The handler is copied because the table ends
        // with this function; the manager is held by reference and must live as long as the
        // buttons can be pressed, which it does in the same scene.
        Path(ui, path).GetComponent<Button>()->onClick = [&manager, handler = handler] {
            (manager.*handler)();
        };
    }
}

void BuildRunners(Scene& scene) {
    // The player gets no animator, rigidbody or collider here, unlike the enemy below. Those parts
    // are in the "Bodies/" templates.
    GameObject& player = scene.CreateObject("Player");
    Player& runner = player.AddComponent<Player>();
    runner.transformAudio = &Sound(player);
    runner.speedUpAudio = &Sound(player);
    runner.attackAudio = &Sound(player);

    GameObject& enemy = scene.CreateObject("Enemy");
    enemy.layer = 6;
    // The bone keyed by the enemy's stride. Its name must equal the one passed to Controller for
    // "Animators/Enemy".
    Child(enemy, "Armature");
    enemy.AddComponent<Animator>().controller =
        &Resources::Load<AnimatorController>("Animators/Enemy");
    enemy.AddComponent<Rigidbody>().mass = 100;
    enemy.AddComponent<CapsuleCollider>();
    enemy.AddComponent<Move>().targets = {Vector3(0, 0, 0)};
    enemy.AddComponent<LocalResize>().targets = {Vector3(0.5f, 0.5f, 0.5f)};
    Enemy& chaser = enemy.AddComponent<Enemy>();
    // As in the game, the enemy's sounds play from an object of their own that stays on, and its
    // running sound loops.
    GameObject& sounds = scene.CreateObject("EnemyAudios");
    // Three sources on one object, so that looping the running sound leaves the growl and the
    // other sound playing once.
    chaser.runAudio = &Sound(sounds);
    chaser.runAudio->loop = true;
    chaser.growlAudio = &Sound(sounds);
    chaser.miniaturizeAudio = &Sound(sounds);
}

}  // namespace

namespace GameTestScene {

// Shared with the model templates, so a test can name a character's material without repeating how
// the path is put together.
std::string ModelMaterialPath(const std::string& character) {
    return "Materials/" + character;
}

// Must run before Build, which loads the beep and the enemy's animator at once. The order of these
// four calls is free, since their factories look up other resources only when they run.
void RegisterResources() {
    RegisterInterface();
    RegisterCharacters();
    RegisterBodies();
    RegisterCourse();
}

// The interface comes before BindButtons, which needs both it and the manager. The scene owns
// everything made here, so the returned reference is good only as long as the scene is.
GameplayManager& Build(Scene& scene) {
    Scene::BuildScope scope(scene);
    // The game makes its audio system with the run's first sound, outside the systems' steps;
    // tests that play a sound first inside a contact report must find it made already, since the
    // scene must not gain a system while it steps them.
    scene.System<AudioSystem>();
    // The camera hangs under a container, so its local glide and tilt are measured from the
    // container and not from the world.
    GameObject& camera = Child(scene.CreateObject("CameraContainer"), "Main Camera");
    camera.AddComponent<Camera>();
    // From the menu view to the run view: up, back, and looking down at the road.
    LocalMove& glide = camera.AddComponent<LocalMove>();
    glide.targets = {Vector3(0, 6, -12)};
    glide.velocity = 60;
    LocalRotate& tilt = camera.AddComponent<LocalRotate>();
    tilt.targets = {Vector3(20, 0, 0)};
    tilt.velocity = 200;
    scene.CreateObject("UICamera").AddComponent<Camera>();
    Child(scene.CreateObject("ReviewArea"), "Stage");

    GameObject& flipArea = scene.CreateObject("FlipArea");
    // Makes one trigger volume across the road at `z` within the flip area. By rising z they stand
    // at -20, 0 and 8: start, flipping, flip.
    auto trigger = [&](const char* name, float z) -> GameObject& {
        GameObject& object = Child(flipArea, name);
        object.transform().localPosition = Vector3(0, 0, z);
        BoxCollider& volume = object.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = Vector3(12, 4, 1);
        return object;
    };
    trigger("StartFlipping", -20).AddComponent<StartFlippingTrigger>();
    trigger("Flipping", 0).AddComponent<FlippingTrigger>();
    trigger("Flip", 8).AddComponent<FlipTrigger>();

    GameObject& start = scene.CreateObject("StartSegment");
    start.AddComponent<Segment>();
    GameObject& roads = Child(start, "Roads");
    for (int i = 0; i < 4; ++i) Box(Child(roads, "Road" + std::to_string(i)));

    GameObject& ui = BuildInterface(scene);
    GameObject& audios = scene.CreateObject("Audios");
    for (const char* name : {"SpecialDiamond", "PlayerBroken", "EnemyBroken"}) {
        Sound(Child(audios, name));
    }
    BuildRunners(scene);

    GameplayManager& manager =
        scene.CreateObject("GameplayManager").AddComponent<GameplayManager>();
    manager.speed = 1;
    BindButtons(ui, manager);
    return manager;
}

}  // namespace GameTestScene

void GameSceneTest::SetUp() {
    // Half the reference size: a canvas scale of 0.5 tells pixels from canvas units.
    Screen::width = 540;
    Screen::height = 960;
    // mkdtemp replaces the six X characters in place, so it needs a writable string that ends in
    // them. A folder for each test keeps saves from leaking between tests or parallel runs.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lanechase-game-XXXXXX").string();
    // A failed ASSERT leaves SetUp here, before storage is pointed at a folder that was not made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    Storage::SetDataFolder(folder);
    GameTestScene::RegisterResources();
}

void GameSceneTest::TearDown() {
    // The scene goes first, while the record and the data folder its objects may use are still
    // there. The folder is deleted last, once storage no longer points to it.
    scene.reset();
    SaveSystem::PlayerData.reset();
    Storage::SetDataFolder("");
    std::filesystem::remove_all(folder);
}

void GameSceneTest::StartScene(const PlayerData& record) {
    // The record goes through the file: it is saved, then dropped from memory before the scene is
    // built, so the game has to read it back as it would after a launch.
    SaveSystem::PlayerData = std::make_unique<PlayerData>(record);
    SaveSystem::Save();
    SaveSystem::PlayerData.reset();
    // A second call in one test destroys the earlier scene here, before Build runs, so references
    // and pointers into the old scene are dead from this point.
    scene = std::make_unique<Scene>();
    manager = &GameTestScene::Build(*scene);
    Frame();
}

void GameSceneTest::Frame() {
    // A fixed step makes game time independent of the machine: 60 calls are one second of play,
    // however long they take.
    scene->Step(1.0f / 60.0f);
}

// Reads the file and not the record in memory, so it shows what was really saved. The checks are
// EXPECTs because ASSERT cannot be used in a function that returns a value; after a failure the
// caller gets a default record and the test goes on, already marked as failed.
PlayerData GameSceneTest::SavedRecord() const {
    std::string error;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(
        Storage::ReadFile(folder + "/" + std::string(SaveSystem::FileName), 1 << 20, bytes, error),
        Storage::ReadResult::Read)
        << error;
    std::optional<PlayerData> record = SaveSystem::Decode(bytes, error);
    EXPECT_TRUE(record) << error;
    return record.value_or(PlayerData());
}

// Unlike Path, creates nothing. For "PlayerInterface/ShopBackground/UnlockButton" the first name
// picks the root and the rest is searched below it.
GameObject& GameSceneTest::At(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* root : scene->rootTransforms()) {
        if (root->gameObject().name != first) continue;
        if (slash == std::string_view::npos) return root->gameObject();
        // When the rest is not found the search goes on, so several roots may share a name and the
        // first that holds the whole path wins.
        if (Transform* found = root->Find(path.substr(slash + 1))) return found->gameObject();
    }
    ADD_FAILURE() << "no object at " << path;
    // There is no object to refer to, so the throw ends the test at once; the failure recorded
    // above names the path.
    throw std::runtime_error("no object at " + std::string(path));
}

// The game scene as the controller finds it at start-up, and the course pieces whose placement
// the level assembly and the runners rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Content.h"
#include "content/Layers.h"
#include "course/Segment.h"
#include "game/GameplayManager.h"
#include "motion/ActivateObjectAfterTime.h"
#include "motion/AfterimageEffect.h"
#include "motion/LocalMove.h"
#include "motion/LocalResize.h"
#include "motion/LocalRotate.h"
#include "motion/Move.h"
#include "motion/Rotate.h"
#include "objects/FlipTrigger.h"
#include "objects/FlippingTrigger.h"
#include "objects/StartFlippingTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {
// SetUp builds the whole scene afresh for each test, since gtest makes a new fixture object per
// test; a test may therefore move, switch off or add objects without disturbing the next one.
class GameScene : public ::testing::Test {
  protected:
    void SetUp() override { controller = &Content::BuildGameScene(scene); }

    // Finds an object from the scene's root by name or by a path such as "Audios/EnemyBroken".
    // gtest's ASSERT macros cannot be used in a function that returns a value, so a miss is
    // recorded with EXPECT and the throw then ends this test before a null is dereferenced.
    GameObject& Global(const char* path) {
        GameObject* found = scene.Find(path);
        EXPECT_NE(found, nullptr) << path;
        if (!found) throw std::runtime_error(path);
        return *found;
    }
    // The same contract as Global, but the path starts below the given parent. Screens that are
    // switched off are reached this way, from the active PlayerInterface.
    static GameObject& Under(const GameObject& parent, const char* path) {
        Transform* found = parent.transform().Find(path);
        EXPECT_NE(found, nullptr) << parent.name << "/" << path;
        if (!found) throw std::runtime_error(path);
        return found->gameObject();
    }

    // Must stay declared before game, whose initializer uses it: members are initialized in order
    // of declaration.
    Scene scene;
    // Taken while the scene is still empty, since SetUp runs after the members are initialized.
    // The tests call Find on it only once the scene is built.
    GameContext& game = GameContext::Of(scene);
    // The object BuildGameScene returns, which carries the GameplayManager and RunState; null
    // until SetUp has run.
    GameObject* controller = nullptr;
};

// A row of the controller's binding table: the object found by a global lookup (active objects
// only), the path below it (active or not) and what the object there must carry.
struct Binding {
    const char* global;
    // An empty string, not null, stands for the global object itself; the loop reads its first
    // character.
    const char* below;
    std::function<bool(const GameObject&)> carries;
};

// Looks on the object itself and not below it, so a row has to name the exact holder of the
// component. TextBelow is for the rows where the text sits deeper.
template <class T>
bool Carries(const GameObject& o) {
    return o.GetComponent<T>() != nullptr;
}
// For rows where being found is the whole requirement: the lookup has already failed the test if
// the object is missing.
bool Object(const GameObject&) {
    return true;
}
// The path of the text under the icon is left open, so the child that holds it may be renamed or
// nested deeper without breaking a row.
bool TextBelow(const GameObject& o) {
    return o.GetComponentInChildren<Text>(true) != nullptr;
}

// A wrong component is reported and the loop goes on, while a missing object throws and leaves the
// rows after it unchecked. After a failed lookup, expect that further rows may fail too.
TEST_F(GameScene, EveryRowOfTheBindingTableIsThere) {
    const Binding rows[] = {
        {"CameraContainer", "", Object},
        {"UICamera", "", Carries<Camera>},
        {"ReviewArea", "", Object},
        {"FlipArea", "", Object},
        {"StartSegment", "", Carries<Segment>},
        {"PlayerInterface", "MenuBackground", Object},
        {"PlayerInterface", "MenuBackground/AudioButton/Image", Carries<Image>},
        {"PlayerInterface", "MenuBackground/ShopButton", Carries<Rotate>},
        {"PlayerInterface", "TutorialBackground", Carries<ActivateObjectAfterTime>},
        {"PlayerInterface", "TutorialBackground/PlayButton", Carries<Button>},
        {"PlayerInterface", "ShopBackground/SelectButtonLists", Object},
        {"PlayerInterface", "ShopBackground/DotList", Object},
        {"PlayerInterface", "ShopBackground/UnlockButton", Carries<Button>},
        {"PlayerInterface", "ShopBackground/UnlockButton/DiamondImage", TextBelow},
        {"PlayerInterface", "LoseBackground/DiamondText", Carries<Text>},
        {"PlayerInterface", "WinBackground/DiamondText", Carries<Text>},
        {"PlayerInterface", "LevelText", Carries<RichText>},
        {"PlayerInterface", "DiamondImage", TextBelow},
        {"PlayerInterface", "CompleteBar/PlayerImage", Carries<Image>},
        {"PlayerInterface", "CompleteBar/PlayerImage/Image", Carries<Image>},
        {"PlayerInterface", "ScoreText", Carries<RichText>},
        {"PlayerInterface", "SlideImage", Object},
        {"PlayerInterface", "SettingsBackground/SteeringHelpButton/Text", Carries<Text>},
        {"PlayerInterface", "SettingsBackground/SensitivityText", Carries<Text>},
        {"Audios/SpecialDiamond", "", Carries<AudioSource>},
        {"Audios/PlayerBroken", "", Carries<AudioSource>},
        {"Audios/EnemyBroken", "", Carries<AudioSource>},
    };
    for (const Binding& row : rows) {
        // For "UICamera" with "" the global object is tested directly; for "PlayerInterface" with
        // "LevelText" the second lookup starts from the first one's result.
        const GameObject& object =
            *row.below ? Under(Global(row.global), row.below) : Global(row.global);
        EXPECT_TRUE(row.carries(object)) << row.global << " " << row.below;
    }
    // The start-up reaches page p and dot p as child p.
    EXPECT_EQ(Under(Global("PlayerInterface"), "ShopBackground/SelectButtonLists")
                  .transform()
                  .childCount(),
              0);
    EXPECT_EQ(Under(Global("PlayerInterface"), "ShopBackground/DotList").transform().childCount(),
              0);
    // The progress portrait shows on child 0 of the marker.
    EXPECT_EQ(Under(Global("PlayerInterface"), "CompleteBar/PlayerImage")
                  .transform()
                  .GetChild(0)
                  ->gameObject()
                  .name,
              "Image");
}

// The ASSERTs stand ahead of the lines that dereference the same component, so a missing one ends
// the test with a message instead of a crash.
TEST_F(GameScene, SceneValuesTheGameReads) {
    ASSERT_NE(controller->GetComponent<GameplayManager>(), nullptr);
    ASSERT_NE(controller->GetComponent<RunState>(), nullptr);
    EXPECT_EQ(controller->GetComponent<RunState>()->speed, 1);
    ASSERT_NE(game.Find<Player>(), nullptr);
    EXPECT_NE(game.Find<Player>()->transformAudio, nullptr);
    EXPECT_NE(game.Find<Player>()->speedUpAudio, nullptr);
    EXPECT_NE(game.Find<Player>()->attackAudio, nullptr);
    // Its one child will be the body.
    EXPECT_EQ(game.Find<Player>()->transform().childCount(), 0);

    ASSERT_NE(game.Find<Enemy>(), nullptr);
    const GameObject& enemy = game.Find<Enemy>()->gameObject();
    EXPECT_EQ(enemy.layer, Layers::Enemy);
    // The field must point at the animator on the enemy's own object, not at one on a child or on
    // another figure.
    EXPECT_EQ(game.Find<Enemy>()->animator, enemy.GetComponent<Animator>());
    EXPECT_NE(game.Find<Enemy>()->runAudio, nullptr);
    EXPECT_TRUE(game.Find<Enemy>()->runAudio->loop);
    EXPECT_NE(game.Find<Enemy>()->growlAudio, nullptr);
    EXPECT_NE(game.Find<Enemy>()->miniaturizeAudio, nullptr);
    ASSERT_NE(enemy.GetComponent<Move>(), nullptr);
    // The component alone is not enough: with an empty list the motion would have no target to go
    // to. The same holds for the resize here and for the camera's two motions below.
    EXPECT_FALSE(enemy.GetComponent<Move>()->targets.empty());
    ASSERT_NE(enemy.GetComponent<LocalResize>(), nullptr);
    EXPECT_FALSE(enemy.GetComponent<LocalResize>()->targets.empty());
    EXPECT_NE(enemy.GetComponent<AfterimageEffect>(), nullptr);
    EXPECT_NE(enemy.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(enemy.GetComponent<Collider>()->isTrigger);
    EXPECT_NE(enemy.transform().Find("Armature"), nullptr);
    // The template's name is built from the object's name, so an object called "Enemy" needs
    // "Effects/EnemyAfterimage". Renaming the object means renaming the template with it.
    EXPECT_TRUE(Resources::HasTemplate("Effects/" + enemy.name + "Afterimage"));

    // The camera is taken by position, as child 0 of its container; another child put ahead of it
    // would be tested in its place.
    GameObject& camera = Global("CameraContainer").transform().GetChild(0)->gameObject();
    ASSERT_NE(camera.GetComponent<Camera>(), nullptr);
    EXPECT_FALSE(camera.GetComponent<LocalMove>()->targets.empty());
    EXPECT_FALSE(camera.GetComponent<LocalRotate>()->targets.empty());
    // The preview model (layer 5) is the UI camera's alone.
    EXPECT_FALSE(camera.GetComponent<Camera>()->DrawsLayer(Layers::Preview));
    EXPECT_TRUE(Global("UICamera").GetComponent<Camera>()->DrawsLayer(Layers::Preview));
    EXPECT_GE(Global("ReviewArea").transform().childCount(), 1);
    EXPECT_NE(scene.System<RenderWorld>().settings.skybox, nullptr);
}

// The menu as the level assembly leaves it: a touch anywhere but on its three buttons starts the
// run.
TEST_F(GameScene, OnlyTheMenuButtonsTakeTouchesInTheMenu) {
    GameObject& ui = Global("PlayerInterface");
    // The result screens cover everything, so either of them left on would take the touches meant
    // for the menu.
    Under(ui, "LoseBackground").SetActive(false);
    Under(ui, "WinBackground").SetActive(false);
    const EventSystem& events = *scene.FindSystem<EventSystem>();
    int buttonHits = 0;
    // With points 30 apart starting at 5, an image at least 30 wide and 30 high is met by at least
    // one of them wherever it lies on the screen.
    for (float x = 5; x < Screen::width; x += 30) {
        for (float y = 5; y < Screen::height; y += 30) {
            const Image* hit = events.Raycast(Vector2(x, y));
            // Null means that no image takes the touch, which is the wanted result everywhere off
            // the buttons.
            if (!hit) continue;
            // The names are those of the button objects themselves. An icon inside one, such as
            // AudioButton's child "Image", fails here if it takes the touch in its button's place.
            EXPECT_TRUE(hit->gameObject().name == "AudioButton" ||
                        hit->gameObject().name == "SettingsButton" ||
                        hit->gameObject().name == "ShopButton")
                << hit->gameObject().name << " at " << x << ", " << y;
            ++buttonHits;
        }
    }
    // Without this the test would also pass on a menu where nothing can be touched at all.
    EXPECT_GT(buttonHits, 0);
    // The tutorial and the settings, like the result screens, cover everything.
    for (const char* screen : {"TutorialBackground", "SettingsBackground"}) {
        SCOPED_TRACE(screen);
        Under(ui, screen).SetActive(true);
        EXPECT_NE(events.Raycast(Vector2(540, 960)), nullptr);
        EXPECT_NE(events.Raycast(Vector2(5, 5)), nullptr);
        // Switched off again before the next turn; otherwise the tutorial would still take the
        // touches and the settings screen would pass on its account.
        Under(ui, screen).SetActive(false);
    }
}

// The pairs marked false matter as much as the true ones: a Sensor that met Scenery would answer
// to the road, and Feet that met an Obstacle would be stopped by what the jump clears.
TEST_F(GameScene, LayerMatrixLetsEachLayerTouchOnlyWhatItIsFor) {
    const PhysicsWorld& physics = scene.System<PhysicsWorld>();
    struct Pair {
        int a, b;
        bool touch;
    };
    const Pair pairs[] = {
        {Layers::Player, Layers::Scenery, true},     {Layers::Player, Layers::Obstacle, true},
        {Layers::Enemy, Layers::Obstacle, true},     {Layers::Obstacle, Layers::Scenery, true},
        {Layers::Trigger, Layers::Player, true},     {Layers::Trigger, Layers::Enemy, true},
        {Layers::Sensor, Layers::Obstacle, true},    {Layers::Debris, Layers::Scenery, true},
        {Layers::Obstacle, Layers::Obstacle, false}, {Layers::Debris, Layers::Obstacle, false},
        {Layers::Sensor, Layers::Trigger, false},    {Layers::Sensor, Layers::Scenery, false},
        {Layers::Trigger, Layers::Obstacle, false},  {Layers::Player, Layers::Enemy, false},
        {Layers::Feet, Layers::Scenery, true},       {Layers::Feet, Layers::Obstacle, false},
        {Layers::Feet, Layers::Trigger, false},      {Layers::Feet, Layers::Enemy, false},
    };
    for (const Pair& p : pairs) {
        // The physics world stores which pairs to ignore, the table which pairs touch, hence the
        // negation.
        EXPECT_EQ(!physics.GetIgnoreLayerCollision(p.a, p.b), p.touch) << p.a << " " << p.b;
    }
}

// Each piece is put at a z of its own and its road must begin exactly there. The segment at 60
// continues the start road, which ends at 60, and its own road ends at 120, so segments set 60
// apart join without gap or overlap.
TEST_F(GameScene, RoadsCarryTheRunnersWhereTheCourseIs) {
    struct Stretch {
        const GameObject* road;
        float z0, z1;
    };
    GameObject& segment = Instantiate("Objects/Segment");
    segment.transform().SetPosition(Vector3(0, 0, 60));
    GameObject& endRoad = Instantiate("Objects/EndRoad");
    endRoad.transform().SetPosition(Vector3(0, 0, 850));
    // This one is part of the built scene and is moved, whereas the segment and the end road are
    // new copies of templates.
    GameObject& flipArea = Global("FlipArea");
    flipArea.transform().SetPosition(Vector3(0, 0, 300));
    const Stretch stretches[] = {
        {&Under(Global("StartSegment"), "Roads"), -30, 60},
        {&Under(segment, "Roads"), 60, 120},
        {&Under(flipArea, "Road"), 300, 310},
        {&Under(endRoad, "Road"), 850, 910},
    };
    // All four roads share one cross-section, x from -6 to 6 with the top at y 0, so a runner
    // crosses from one to the next without a step or a narrowing.
    for (const Stretch& s : stretches) {
        const Bounds b = s.road->GetComponent<Collider>()->bounds();
        EXPECT_FLOAT_EQ(b.min.z, s.z0) << s.road->transform().parent()->gameObject().name;
        EXPECT_FLOAT_EQ(b.max.z, s.z1);
        EXPECT_FLOAT_EQ(b.max.y, 0);
        EXPECT_FLOAT_EQ(b.min.x, -6);
        EXPECT_FLOAT_EQ(b.max.x, 6);
        EXPECT_EQ(s.road->layer, Layers::Scenery);
    }
    // The opening stretch has no gate, so the first change of shape can come only from a later
    // segment.
    EXPECT_EQ(Global("StartSegment").GetComponentInChildren<TransformTrigger>(), nullptr);
}

TEST_F(GameScene, GateHalvesAndFiguresStandOnTheSideThatSelectsThem) {
    GameObject& segment = Instantiate("Objects/Segment");
    segment.transform().SetPosition(Vector3(0, 0, 120));
    const Transform& gate = segment.GetComponentInChildren<TransformTrigger>()->transform();
    // Entry 0 is taken at x below 0; its half and its figure (local x 2.5) must be there.
    EXPECT_LT(gate.Find("LeftTransformBackground")->position().x, 0);
    EXPECT_GT(gate.Find("RightTransformBackground")->position().x, 0);
    // Local x 2.5 comes out at world x -2.5, so the gate's x axis runs against the road's.
    // Anything placed in the gate's local space needs the opposite sign from the side it should
    // appear on.
    EXPECT_FLOAT_EQ(gate.TransformPoint(Vector3(2.5f, 0, 0.01f)).x, -2.5f);
    EXPECT_FLOAT_EQ(gate.TransformPoint(Vector3(-2.5f, 0, 0.01f)).x, 2.5f);
    const Bounds volume = gate.gameObject().GetComponent<Collider>()->bounds();
    // The volume spans the full road, -6 to 6, so the gate cannot be passed at its side.
    EXPECT_LE(volume.min.x, -6);
    EXPECT_GE(volume.max.x, 6);
    // Entered before the first row of the segment, and deep enough that the longest frame
    // (1/3 s, about 6 units) cannot carry the runner over it unseen.
    EXPECT_LT(volume.min.z, 120 + 7.5f);
    EXPECT_GE(volume.max.z - volume.min.z, 6);
}

TEST_F(GameScene, FlipTriggersFollowOneAnotherAcrossTheRoad) {
    // The area stays where the scene builds it. The z limits of 0 and 10 below are world values,
    // so they describe the area only while it stands at z 0.
    GameObject& area = Global("FlipArea");
    const Collider* start =
        area.GetComponentInChildren<StartFlippingTrigger>()->GetComponent<Collider>();
    const Collider* flipping =
        area.GetComponentInChildren<FlippingTrigger>()->GetComponent<Collider>();
    const Collider* flip = area.GetComponentInChildren<FlipTrigger>()->GetComponent<Collider>();
    for (const Collider* c : {start, flipping, flip}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger);
        EXPECT_EQ(c->gameObject().layer, Layers::Trigger);
        EXPECT_LE(c->bounds().min.x, -6);
        EXPECT_GE(c->bounds().max.x, 6);
        // Faces inside the area, each volume reaching on to the next face so that a long
        // frame cannot carry the runner over one unseen.
        EXPECT_GE(c->bounds().min.z, 0);
        EXPECT_LE(c->bounds().min.z, 10);
        // With the 0.01 tolerance below, this depth puts the flipping face at least 2.49 behind
        // the start face.
        EXPECT_GE(c->bounds().max.z - c->bounds().min.z, 2.5f);
    }
    EXPECT_LT(start->bounds().min.z, flipping->bounds().min.z);
    // The volumes may not overlap by more than a rounding error, so their faces are met in the
    // order start, flipping, flip.
    EXPECT_LE(start->bounds().max.z, flipping->bounds().min.z + 0.01f);
    EXPECT_LE(flipping->bounds().max.z, flip->bounds().min.z + 0.01f);
    // No further volume follows this one, so it must be deep enough by itself for the longest
    // frame, about 6 units. Its face lies more than 6.49 past the start face, so it reaches beyond
    // the area's 10 units of road.
    EXPECT_GE(flip->bounds().max.z - flip->bounds().min.z, 6);
    // Room for the strike: the stopped runner waits until the enemy is 6.5 ahead of it, then
    // runs on to the flip trigger.
    EXPECT_GT(flip->bounds().min.z - flipping->bounds().min.z, 4);
}
}  // namespace

/*
 * Sets up a scene in which a segment can be built without the rest of the game. The constructor
 * makes the run state, course, player and enemy and registers a template for the pieces;
 * AddSegment then lays out an unbuilt segment, and Build runs it and returns the record's newest
 * entry. A test adjusts the shape, factor or segment list and seeds the random generator between
 * those steps. The free functions read positions and pieces back out of a build.
 */
#include "CourseStage.h"

#include <memory>
#include <string>

#include "course/Course.h"
#include "course/Segment.h"
#include "data/Data.h"
#include "data/PlayerData.h"
#include "motion/ForeverRotate.h"
#include "objects/Cannon.h"
#include "objects/Diamond.h"
#include "objects/Gate.h"
#include "objects/Slope.h"
#include "objects/SpeedUp.h"
#include "objects/Spike.h"
#include "objects/SwingTrigger.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/RichText3D.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/TransformTrigger.h"

namespace {

GameObject& Child(GameObject& parent, std::string name) {
    GameObject& child = parent.scene().CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A named function, so that it can also serve directly as the whole build step of a template, as
// the two columns do.
void AddMesh(GameObject& object) {
    object.AddComponent<MeshRenderer>();
}

// Registers a builder that makes a root object and lets `build` dress it. The root is named after
// the part behind the first slash: "Obstacles/Wall" gives "Wall". A path without a slash keeps its
// full name, because npos + 1 wraps to 0.
template <class F>
void Register(std::string path, F build) {
    // Path and builder are captured by value because the lambda is called after this function has
    // returned.
    Resources::RegisterTemplate(path, [path, build](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject(path.substr(path.find('/') + 1));
        build(root);
        return root;
    });
}

// Runs once per stage, so a test that makes many stages registers the same paths again and again.
// The paths must match the ones the tests look up, since pieces are found by template path.
void RegisterTemplates() {
    Resources::RegisterAsset<Material>("Materials/Road", [] {
        return std::make_shared<Material>("Road", CourseStage::RoadColor);
    });
    Register("Obstacles/Wall", [](GameObject& root) {
        root.transform().SetLocalEulerAngles(Vector3(0, CourseStage::WallYaw, 0));
        AddMesh(root);
    });
    Register("Obstacles/Cannon", [](GameObject& root) {
        root.AddComponent<Cannon>();
        AddMesh(root);
    });
    Register("Obstacles/Gate", [](GameObject& root) {
        root.AddComponent<Gate>();
        AddMesh(Child(root, "Door"));
        AddMesh(Child(root, "Frame"));
    });
    // The spin sits on the blades alone, so the hub beside them stays still.
    Register("Obstacles/Propeller", [](GameObject& root) {
        GameObject& blades = Child(root, "Blades");
        blades.AddComponent<ForeverRotate>().angularVelocity =
            Vector3(0, CourseStage::BladeSpin, 0);
        AddMesh(blades);
        AddMesh(Child(root, "Hub"));
    });
    Register("Obstacles/Spike", [](GameObject& root) {
        root.AddComponent<Spike>();
        AddMesh(Child(root, "Spikes"));
    });
    Register("Objects/Column1", AddMesh);
    Register("Objects/Column2", AddMesh);
    Register("Objects/Slope", [](GameObject& root) {
        root.AddComponent<Slope>();
        AddMesh(root);
    });
    // Turned in the template: copies placed straight at a point must come out unturned.
    auto turned = [](GameObject& root) { root.transform().SetLocalEulerAngles(Vector3(0, 45, 0)); };
    Register("Objects/CommonDiamond", [turned](GameObject& root) {
        turned(root);
        // The two diamond templates differ in value, 1 here and 5 for the special one.
        root.AddComponent<Diamond>().value = 1;
    });
    Register("Objects/SpecialDiamond", [turned](GameObject& root) {
        turned(root);
        root.AddComponent<Diamond>().value = 5;
    });
    Register("Objects/SpeedUp", [turned](GameObject& root) {
        turned(root);
        root.AddComponent<SpeedUp>();
    });
    Register("Triggers/Swing", [turned](GameObject& root) {
        turned(root);
        root.AddComponent<SwingTrigger>();
    });
    Register("UIs/MultiplierText", [](GameObject& root) {
        root.transform().localPosition = CourseStage::LabelPlace;
        root.AddComponent<RichText3D>().color = CourseStage::LabelColor;
    });
    // One model and one animator controller per shape name, so that a stage can hold a runner of
    // any shape.
    for (std::string_view shape : Data::TransformNames) {
        const std::string name(shape);
        Register("Models/Slime1" + name,
                 [](GameObject& root) { root.AddComponent<SkinnedMeshRenderer>(); });
        Resources::RegisterAsset<AnimatorController>("Animators/Player" + name, [] {
            auto controller = std::make_shared<AnimatorController>();
            controller->states.push_back({"Win", nullptr, 1});
            return controller;
        });
    }
}

}  // namespace

// The initialisers use `scene`, so it must stay the first member declared. Without `recorded` the
// record is null and Build must not be called; such a test runs the segment itself and reads the
// container.
CourseStage::CourseStage(int32_t level, bool recorded)
    : record(recorded ? &scene.System<CourseRecord>() : nullptr),
      run(scene.CreateObject("RunState").AddComponent<RunState>()),
      course(scene.CreateObject("Course").AddComponent<Course>()),
      player(scene.CreateObject("Player").AddComponent<Player>()),
      enemy(scene.CreateObject("Enemy").AddComponent<Enemy>()) {
    RegisterTemplates();
    // The level and the character in play, as a new player's record has them at `level`.
    run.level = level;
    run.character = *PlayerData().currentCharacter;
    // No controller here: the run state and the course are set as level assembly leaves them.
    run.transformIdList = {0, 1, 2, 3, 4, 5, 6};
    // Shuffled, so that a colour picked by the wrong index shows.
    run.colorIdList = {4, 2, 6, 0, 5, 1, 3};
    // Equals 5 × 1 + 75, the first factor of level 1, and stays 80 whatever `level` is.
    course.multiplierFactor = 80;
    // Not the level's last segment: the tests that want the last one set `segments` too.
    course.currentSegmentId = 1;
    run.gameObjects = &scene.CreateObject("GameObjects");
}

// Lays out the segment without building it, so the caller can still change the stage. The roads
// and the gate are in place before the Segment component is added.
Segment& CourseStage::AddSegment(float z, bool gate, bool isEnd) {
    Scene::BuildScope scope(scene);
    GameObject& root = scene.CreateObject("Segment");
    root.transform().localPosition = Vector3(0, 0, z);
    GameObject& roads = Child(root, "Roads");
    for (int i = 0; i < RoadPieces; ++i) {
        GameObject& road = Child(roads, "Road" + std::to_string(i));
        // The pieces all point at one shared material, so a tint written to it would show on every
        // piece of road.
        road.AddComponent<MeshRenderer>().sharedMaterials = {
            &Resources::Load<Material>("Materials/Road")};
    }
    if (gate) {
        GameObject& trigger = Child(root, "TransformGate");
        trigger.AddComponent<TransformTrigger>();
        AddMesh(Child(trigger, "LeftTransformBackground"));
        AddMesh(Child(trigger, "RightTransformBackground"));
    }
    Segment& segment = root.AddComponent<Segment>();
    segment.isEnd = isEnd;
    return segment;
}

// The build draws from the global random generator, so seed that first for a repeatable result.
// The reference points into this stage's record and must not outlive the stage.
const CourseBuild& CourseStage::Build(Segment& segment) {
    segment.Build();
    return record->builds.back();
}

Vector3 PositionOf(const CoursePiece& piece) {
    return piece.object->transform().position();
}

// The pointers lead into `build.pieces`, so the build must outlive the result.
std::vector<const CoursePiece*> PiecesOf(const CourseBuild& build, std::string_view path) {
    std::vector<const CoursePiece*> found;
    for (const CoursePiece& piece : build.pieces) {
        if (piece.object->templatePath() == path) found.push_back(&piece);
    }
    return found;
}

// Rows lie ten apart. From row 2 at s = 120 they stand at 127.5, 137.5, 147.5, 157.5 and 167.5;
// from row 6 only the last three remain, and a start beyond 10 gives none.
std::vector<float> RowsFrom(float s, int startRow) {
    std::vector<float> rows;
    for (int r = startRow; r <= 10; r += 2) rows.push_back(s + 5.0f * r - 2.5f);
    return rows;
}

/*
 * Builds the scene that the course object tests share: the started level with its course emptied,
 * plus small hand-made templates whose speeds and pauses are known, so that timings can be worked
 * out in advance. SetUp must finish before the helpers are used, since they reach through the
 * scene, run and player. InLevel then places copies under the level container, Frames moves time
 * on, and CopiesInLevel and CopiesAtTop tell by template path what has appeared since.
 */
#include "CourseObjectTest.h"

#include "motion/LocalMove.h"
#include "motion/Move.h"
#include "objects/Obstacle.h"
#include "objects/Spike.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "run/RunState.h"
#include "runners/Enemy.h"
#include "runners/Player.h"

namespace {
MeshRenderer& Tinted(GameObject& object) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMaterials = {&Resources::Load<Material>("Materials/Tinted")};
    return renderer;
}

// The child is made in the parent's own scene, so a template can be built in whichever scene it is
// handed.
GameObject& Child(GameObject& parent, const char* name) {
    GameObject& child = parent.scene().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

AudioSource& Sound(GameObject& object) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = &Resources::Load<AudioClip>("Sounds/SpikeUp");
    return source;
}

void RegisterTemplates() {
    // Debris of two parts, both drawn, so the tint must reach below the root.
    Resources::RegisterTemplate("Effects/Debris", [](Scene& scene) -> GameObject& {
        GameObject& debris = scene.CreateObject("Debris");
        Tinted(debris);
        Tinted(Child(debris, "Shard"));
        return debris;
    });
    Resources::RegisterTemplate("Obstacles/Missile", [](Scene& scene) -> GameObject& {
        GameObject& missile = scene.CreateObject("Missile");
        Tinted(missile);
        Move& flight = missile.AddComponent<Move>();
        // The waypoint only fills slot 0. HazardTest expects a fired missile to have the point
        // ahead of its cannon there.
        flight.targets = {Vector3(0, 0, 0)};
        // At 12 units per second a frame of 1/60 s covers 0.2 units, which the position bounds in
        // HazardTest allow for.
        flight.velocity = 12;
        flight.autoBegin = true;
        missile.AddComponent<Obstacle>().broken = "Effects/Debris";
        return missile;
    });
    Resources::RegisterTemplate("Effects/Wind", [](Scene& scene) -> GameObject& {
        GameObject& wind = scene.CreateObject("Wind");
        Move& rise = wind.AddComponent<Move>();
        // Unlike the missile, the wind is not given autoBegin here.
        rise.targets = {Vector3(0, 0, 0)};
        rise.velocity = 5;
        return wind;
    });
    // Spikes that take 0.25 s per movement at speed 1, pausing 0.1 s before a rise and 0.2 s
    // before a fall.
    Resources::RegisterTemplate("Obstacles/Spike", [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Spike");
        Spike& spike = root.AddComponent<Spike>();
        GameObject& spikes = Child(root, "Spikes");
        Tinted(spikes);
        // Both LocalMoves sit on this one object and drive the same localPosition, so they have to
        // take turns; Spike holds a pointer to each.
        spike.spikeUp = &spikes.AddComponent<LocalMove>();
        spike.spikeUp->targets = {Vector3(0, 1, 0)};
        // One unit at 4 units per second gives the 0.25 s. At speed 2 HazardTest expects 2 units
        // at 8 per second, so the movement still takes 0.25 s.
        spike.spikeUp->velocity = 4;
        spike.spikeUp->delayTime = 0.1f;
        spike.spikeDown = &spikes.AddComponent<LocalMove>();
        spike.spikeDown->targets = {Vector3(0, 0, 0)};
        spike.spikeDown->velocity = 4;
        spike.spikeDown->delayTime = 0.2f;
        // Each sound has an object of its own, so a test can deactivate it while the spikes keep
        // moving.
        spike.spikeUpAudio = &Sound(Child(root, "UpSound"));
        spike.spikeDownAudio = &Sound(Child(root, "DownSound"));
        return root;
    });
}
}  // namespace

void CourseObjectTest::SetUp() {
    StartScene();
    RegisterTemplates();
    // An empty course: nothing else of the level draws from the shared generator or reacts.
    for (Transform* piece : run->gameObjects->transform().children()) {
        Destroy(piece->gameObject());
    }
    Frames(1);
}

// Tests pass this collider straight to OnTriggerEnter, where its layer is what counts. The
// distance keeps the physics from finding an overlap of its own.
Collider& CourseObjectTest::Visitor(int layer) {
    GameObject& visitor = scene->CreateObject("Visitor");
    visitor.layer = layer;
    visitor.transform().localPosition = Vector3(0, -1000, 0);
    return visitor.AddComponent<BoxCollider>();
}

GameObject& CourseObjectTest::InLevel(std::string_view path, const Vector3& position) {
    GameObject& copy = Instantiate(path);
    copy.transform().SetParent(&run->gameObjects->transform());
    // Set after the parenting and in world space, so `position` holds wherever the container
    // stands.
    copy.transform().SetPosition(position);
    return copy;
}

void CourseObjectTest::Frames(int count, float realDelta) {
    for (int i = 0; i < count; ++i) scene->Step(realDelta);
}

int CourseObjectTest::Status() const {
    return player->animator->GetInteger("Status");
}

void CourseObjectTest::SetStatus(int status) {
    player->animator->SetInteger("Status", status);
}

int CourseObjectTest::CopiesInLevel(std::string_view path) const {
    int n = 0;
    for (const Transform* child : run->gameObjects->transform().children()) {
        // The comparison adds 1 for a match and 0 otherwise. Deeper descendants are not visited.
        n += child->gameObject().templatePath() == path;
    }
    return n;
}

int CourseObjectTest::CopiesAtTop(std::string_view path) const {
    int n = 0;
    for (const Transform* root : scene->rootTransforms()) {
        // A copy made by InLevel hangs under the container and so is not counted here.
        n += root->gameObject().templatePath() == path;
    }
    return n;
}

// The course pieces the segment builders place: "Obstacles/Wall", "Cannon", "Gate",
// "Propeller", "Spike" and "Missile", the pillars "Objects/Column1" and "Objects/Column2", and
// the debris "Effects/Debris" a broken piece leaves, and the wall's own mesh "Meshes/Wall", made
// beside its contact box.
//
// A piece stands in one cell of the course grid, its pivot at the cell's bottom centre. What a
// runner can hit is an obstacle piece (layer 7) with a solid box and a kinematic body: runners
// pass through it, breaking it, and are never pushed back. Pieces the builders tint carry a
// white material of their own.
#include <cmath>

#include "Assembly.h"
#include "Content.h"
#include "Layers.h"
#include "MeshBuilder.h"
#include "motion/DestroyAfterTime.h"
#include "motion/ForeverRotate.h"
#include "motion/LocalMove.h"
#include "motion/Move.h"
#include "objects/Cannon.h"
#include "objects/Gate.h"
#include "objects/Obstacle.h"
#include "objects/Spike.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr const char* Debris = "Effects/Debris";
// Seconds of slow-down a runner's hit gives. Slowed, the runner loses 5 units a second to the
// enemy, which keeps 8.5 behind it and catches it at 3.5: two hits in quick succession are
// forgiven, the third lets the enemy catch up, and a runner that does not steer is caught within
// the first rows. A missile's timing is drawn at random, so even a careful runner may meet one:
// it costs less.
constexpr float HitSlowTime = 0.4f;
constexpr float MissileSlowTime = 0.25f;
constexpr float MissileSpeed = 12;
constexpr float WallContactWidth = 0.9f;

// A breakable piece: solid box, kinematic body, obstacle behaviour, on the obstacle layer.
Obstacle& MakeBreakable(GameObject& piece, const Vector3& center, const Vector3& size) {
    piece.layer = Layers::Obstacle;
    Assembly::AddBox(piece, center, size, false);
    Assembly::AddKinematicBody(piece);
    Obstacle& obstacle = piece.AddComponent<Obstacle>();
    obstacle.broken = Debris;
    obstacle.slowTime = HitSlowTime;
    return obstacle;
}

AudioSource& AddSound(GameObject& object, const char* clipPath) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = &Resources::Load<AudioClip>(clipPath);
    return source;
}

// A little narrower than its lane, so that a runner that grazes a post in a pass that looks
// clean keeps going; it shows its contact box, so that a pass that counts as clean looks clean.
// Stacked and side by side, blocks still leave no room for any body between them.
GameObject& Wall(Scene& scene) {
    GameObject& wall = scene.CreateObject("Wall");
    Assembly::AddMesh(wall, "Meshes/Wall", "Materials/Tinted");
    MakeBreakable(wall, {0, 0.5f, 0}, {WallContactWidth, 1, 1});
    return wall;
}

// Faces along its +z, which the builder turns across the road from its edge.
GameObject& CannonPiece(Scene& scene) {
    GameObject& cannon = scene.CreateObject("Cannon");
    Assembly::AddMesh(cannon, "Meshes/Cannon", "Materials/Tinted");
    MakeBreakable(cannon, {0, 0.4f, 0.1f}, {0.8f, 0.8f, 1});
    AddSound(cannon, "Sounds/CannonShot");
    cannon.AddComponent<Cannon>();
    return cannon;
}

// Flies where its cannon points once the cannon has set its waypoint; when hit it drops to the
// road and stays.
GameObject& Missile(Scene& scene) {
    GameObject& missile = scene.CreateObject("Missile");
    missile.layer = Layers::Obstacle;
    Assembly::AddMesh(missile, "Meshes/Missile", "Materials/Tinted");
    Assembly::AddBox(missile, {0, 0.55f, 0.05f}, {0.3f, 0.3f, 0.6f}, false);
    Rigidbody& body = missile.AddComponent<Rigidbody>();
    body.useGravity = false;
    Obstacle& obstacle = missile.AddComponent<Obstacle>();
    obstacle.slowTime = MissileSlowTime;
    Move& flight = missile.AddComponent<Move>();
    flight.targets = {Vector3(0)};
    flight.velocity = MissileSpeed;
    flight.autoBegin = true;
    // Gone a little after it reaches the end of its 100-unit flight.
    missile.AddComponent<DestroyAfterTime>().time = 100 / MissileSpeed + 0.5f;
    return missile;
}

// Its door slides in from the road's edge 4 units across and back, pausing shut.
GameObject& GatePiece(Scene& scene) {
    GameObject& gate = scene.CreateObject("Gate");
    AddSound(gate, "Sounds/Gate");
    gate.AddComponent<Gate>();
    GameObject& door = Assembly::Child(gate, "Door");
    Assembly::AddMesh(door, "Meshes/GateDoor", "Materials/Tinted");
    MakeBreakable(door, {0, 0.5f, -2.5f}, {0.8f, 0.9f, 4});
    LocalMove& slide = door.AddComponent<LocalMove>();
    slide.targets = {{0, 0, 4}, {0, 0, 0}};
    slide.velocity = 4;
    slide.delayTime = 1;
    slide.loop = true;
    return gate;
}

// Child 0 carries the blades, which spin about the vertical at mid-level.
GameObject& Propeller(Scene& scene) {
    GameObject& propeller = scene.CreateObject("Propeller");
    GameObject& blades = Assembly::Child(propeller, "Blades", {0, 0.5f, 0});
    Assembly::AddMesh(blades, "Meshes/PropellerBlades", "Materials/Tinted");
    MakeBreakable(blades, {0, 0, 0}, {6, 0.2f, 0.4f});
    blades.AddComponent<ForeverRotate>().angularVelocity = Vector3(0, 180, 0);
    GameObject& hub = Assembly::Child(propeller, "Hub");
    Assembly::AddMesh(hub, "Meshes/PropellerHub", "Materials/Tinted");
    return propeller;
}

// The spikes (child 0, the mesh the builder tints) rise from under the road by the builder's
// height and sink back, in a frame set into the road.
GameObject& SpikePiece(Scene& scene) {
    GameObject& spike = scene.CreateObject("Spike");
    Spike& component = spike.AddComponent<Spike>();
    GameObject& spikes = Assembly::Child(spike, "Spikes");
    Assembly::AddMesh(spikes, "Meshes/Spikes", "Materials/Tinted");
    // Its top stays just under the tips, so lowered spikes touch nothing on the road.
    MakeBreakable(spikes, {0, -1.55f, 0}, {0.8f, 2.9f, 0.8f});
    LocalMove& up = spikes.AddComponent<LocalMove>();
    up.targets = {{0, 1, 0}};
    up.velocity = 5;
    up.delayTime = 0.6f;
    LocalMove& down = spikes.AddComponent<LocalMove>();
    down.targets = {{0, 0, 0}};
    down.velocity = 5;
    down.delayTime = 0.9f;
    component.spikeUp = &up;
    component.spikeDown = &down;
    GameObject& frame = Assembly::Child(spike, "Frame");
    Assembly::AddMesh(frame, "Meshes/SpikeFrame", "Materials/Frame");
    component.spikeUpAudio = &AddSound(Assembly::Child(spike, "UpAudio"), "Sounds/SpikeUp");
    component.spikeDownAudio = &AddSound(Assembly::Child(spike, "DownAudio"), "Sounds/SpikeDown");
    return spike;
}

// Chunks thrown up and out from where the piece stood; they settle on the road and go. The
// spread is drawn from the content's own generator.
GameObject& DebrisPieces(Scene& scene) {
    static RandomGenerator spread(20240611);
    GameObject& debris = scene.CreateObject("Debris");
    debris.layer = Layers::Debris;
    for (int i = 0; i < 6; ++i) {
        const Vector3 offset(spread.Range(-0.3f, 0.3f), spread.Range(0.2f, 0.8f),
                             spread.Range(-0.3f, 0.3f));
        GameObject& chunk = Assembly::Child(debris, "Chunk", offset);
        Assembly::AddMesh(chunk, "Meshes/Debris", "Materials/Debris");
        Assembly::AddBox(chunk, {0, 0, 0}, {0.3f, 0.3f, 0.3f}, false);
        Rigidbody& body = chunk.AddComponent<Rigidbody>();
        body.mass = 1;
        body.velocity = Vector3(offset.x * 12, spread.Range(2.0f, 5.0f), offset.z * 12 + 2);
        body.angularVelocity = Vector3(spread.Range(-8.0f, 8.0f), spread.Range(-8.0f, 8.0f),
                                       spread.Range(-8.0f, 8.0f));
    }
    debris.AddComponent<DestroyAfterTime>().time = 1.5f;
    return debris;
}
}  // namespace

void Content::RegisterObstacles() {
    Resources::RegisterAsset<Mesh>("Meshes/Wall", [] {
        MeshBuilder b;
        b.Box({0, 0.5f, 0}, {WallContactWidth, 1, 1});
        return b.Finish("Wall");
    });
    Resources::RegisterTemplate("Obstacles/Wall", Wall);
    Resources::RegisterTemplate("Obstacles/Cannon", CannonPiece);
    Resources::RegisterTemplate("Obstacles/Missile", Missile);
    Resources::RegisterTemplate("Obstacles/Gate", GatePiece);
    Resources::RegisterTemplate("Obstacles/Propeller", Propeller);
    Resources::RegisterTemplate("Obstacles/Spike", SpikePiece);
    Resources::RegisterTemplate(Debris, DebrisPieces);
    // Pillars carry no collider: nothing runs into them, and they never hold a runner back.
    Resources::RegisterTemplate("Objects/Column1", [](Scene& scene) -> GameObject& {
        GameObject& column = scene.CreateObject("Column1");
        Assembly::AddMesh(column, "Meshes/Column1", "Materials/Tinted");
        return column;
    });
    Resources::RegisterTemplate("Objects/Column2", [](Scene& scene) -> GameObject& {
        GameObject& column = scene.CreateObject("Column2");
        Assembly::AddMesh(column, "Meshes/Column2", "Materials/Column");
        return column;
    });
}

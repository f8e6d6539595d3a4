// One physics step of a whole course: 100 runners on a 1,000-unit road of per-lane pieces, with
// side walls, rows of wall blocks, a line of pickup triggers and a gate per segment.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float kLength = 1000;
constexpr float kSegment = 60;
constexpr float kStep = 1 / 60.f;

void Block(Scene& scene, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject& o = scene.CreateObject("Block");
    o.transform().localPosition = position;
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
}

void Course(Scene& scene) {
    for (float s = 0; s < kLength; s += kSegment) {
        for (int lane = 0; lane < 12; ++lane) {
            Block(scene, {lane - 5.5f, -1, s + kSegment / 2}, {1, 1, kSegment});
        }
        Block(scene, {-6.5f, 0, s + kSegment / 2}, {1, 3, kSegment});
        Block(scene, {6.5f, 0, s + kSegment / 2}, {1, 3, kSegment});
        Block(scene, {0, 0, s + 3}, {12, 3, 1}, true);
    }
    // Walls beside the runners' lanes, so every runner keeps running.
    for (float z = 10; z < kLength; z += 5) {
        for (float x : {-4.5f, -3.5f, 3.5f, 4.5f}) Block(scene, {x, 0, z}, {1, 1, 1});
    }
    for (float z = 5; z < kLength; z += 2.5f) {
        GameObject& o = scene.CreateObject("Diamond");
        o.transform().localPosition = {0, 0.5f, z};
        auto& ball = o.AddComponent<SphereCollider>();
        ball.radius = 0.4f;
        ball.isTrigger = true;
    }
}

std::vector<Rigidbody*> Runners(Scene& scene) {
    std::vector<Rigidbody*> runners;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene.CreateObject("Runner" + std::to_string(i));
        o.layer = 3;
        o.transform().localPosition = {(i % 2) - 0.5f, 0, 10.f * i + 1};
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = 100;
        body.velocity = {0, 0, 15};
        runners.push_back(&body);
    }
    return runners;
}

void PhysicsStep(benchmark::State& state) {
    Scene scene;
    Course(scene);
    std::vector<Rigidbody*> runners = Runners(scene);
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    auto step = [&] {
        for (Rigidbody* body : runners) {
            body->AddForce({0, -500000.0f * kStep, 0});
            Transform& t = body->transform();
            if (t.localPosition.z > kLength) t.localPosition.z -= kLength;
        }
        world.OnPhysics(kStep);
    };
    // Let the runners land first: the measured steps are the ones of a run.
    for (int i = 0; i < 60; ++i) step();
    for (auto _ : state) step();
    state.counters["colliders"] = static_cast<double>(scene.objectCount());
}

}  // namespace

BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

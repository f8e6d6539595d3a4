/*
 * Ignores all layer pairs first, then reopens the ten in the table, so a pair left out of it stays
 * apart. The order matters: run last, the loop would close those ten again.
 */
#include "Layers.h"

#include <array>
#include <utility>

#include "platform/physics/PhysicsWorld.h"

void Layers::ApplyMatrix(Scene& scene) {
    PhysicsWorld& physics = scene.System<PhysicsWorld>();
    static constexpr std::array<std::pair<int, int>, 10> touching{{
        {Scenery, Player},
        {Scenery, Enemy},
        {Scenery, Obstacle},  // a dropped piece comes to rest on the road
        {Scenery, Debris},
        {Scenery, Feet},
        {Player, Obstacle},
        {Enemy, Obstacle},
        {Sensor, Obstacle},
        {Trigger, Player},
        {Trigger, Enemy},
    }};
    for (int a = 0; a < 32; ++a) {
        // Starting at a covers each pair once, including a layer with itself.
        for (int b = a; b < 32; ++b) physics.IgnoreLayerCollision(a, b, true);
    }
    for (auto [a, b] : touching) physics.IgnoreLayerCollision(a, b, false);
}

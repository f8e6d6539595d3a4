/*
 * Forwards to the PhysicsWorld of whichever scene is current at the call; other scenes keep their
 * settings.
 */
#include "Physics.h"

#include "PhysicsWorld.h"

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Scene::Current().System<PhysicsWorld>().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Scene::Current().System<PhysicsWorld>().GetIgnoreLayerCollision(layerA, layerB);
}

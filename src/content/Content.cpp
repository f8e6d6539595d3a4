#include "Content.h"

#include "platform/core/Resources.h"

void Content::RegisterAll() {
    // The unit cube is the content's own path: present means all of it is.
    if (Resources::HasAsset("Meshes/Cube")) return;
    RegisterMaterials();
    RegisterMeshes();
    RegisterSprites();
    RegisterSounds();
    RegisterAnimators();
    RegisterCharacters();
    RegisterBodies();
    RegisterSegmentTemplate();
    RegisterObstacles();
    RegisterPickups();
    RegisterSlopesAndSwings();
    RegisterInterfaceTemplates();
}

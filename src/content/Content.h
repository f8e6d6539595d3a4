#pragma once
// The game's stored resources and its scene, all made in code. RegisterAll puts every template
// and shared asset in Resources under the path the game loads it by (meshes, materials,
// sprites, sounds, animator controllers, models, bodies, course pieces, UI templates);
// BuildGameScene then fills a scene with the objects the game controller binds by name.
//
// Each private member is defined in the file named after what it builds.
#include <cstdint>
#include <vector>

class GameObject;
class Scene;

class Content {
  public:
    Content() = delete;

    // Once per program; a later call (without Engine::Reset between) changes nothing, so
    // objects made from the first registration keep their assets.
    static void RegisterAll();
    // The game scene, built in one scope so that every creation step runs on the finished tree;
    // the start-up steps follow in the first frame. Returns the game controller's object.
    static GameObject& BuildGameScene(Scene& scene);
    // The game's icon, `size` pixels square, as straight RGBA rows from the top: the first
    // runner's face on its badge colour. A maskable one fills the whole square and keeps the
    // face inside the middle circle that every launcher's mask leaves whole.
    static std::vector<uint8_t> PaintIcon(int size, bool maskable);

  private:
    static void RegisterMaterials();
    static void RegisterMeshes();
    static void RegisterSprites();
    static void RegisterSounds();
    static void RegisterAnimators();
    static void RegisterCharacters();
    static void RegisterBodies();
    static void RegisterSegmentTemplate();
    static void RegisterObstacles();
    static void RegisterPickups();
    static void RegisterSlopesAndSwings();
    static void RegisterInterfaceTemplates();

    static GameObject& BuildStartSegment(Scene& scene);
    static GameObject& BuildFlipArea(Scene& scene);
    // The canvas root "PlayerInterface" and its screens, bound to the controller's handlers.
    static GameObject& BuildInterface(Scene& scene, GameObject& controller);
};

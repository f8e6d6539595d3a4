#pragma once
// Stored resources by path. Templates are factories that build a fresh object tree, so the
// references inside a copy point inside the copy; shared assets (meshes, clips, sprites...) are
// made once on first use. An unknown path is a programming error and is fatal.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "EngineContext.h"

class GameObject;
class Scene;

class Resources {
  public:
    using Template = std::function<GameObject&(Scene&)>;

    // Registering a path again replaces its template.
    static void RegisterTemplate(std::string path, Template build);
    static bool HasTemplate(std::string_view path);

    template <class T>
    static void RegisterAsset(std::string path, std::function<std::shared_ptr<T>()> make) {
        Tables().assets.insert_or_assign(
            std::move(path), EngineContext::ResourceTables::Asset{
                                 std::type_index(typeid(T)), nullptr, [make = std::move(make)] {
                                     return std::shared_ptr<void>(make());
                                 }});
    }
    template <class T>
    static T& Load(std::string_view path) {
        return *static_cast<T*>(LoadAsset(path, std::type_index(typeid(T))));
    }
    static bool HasAsset(std::string_view path);
    // The paths of every asset registered as a T, in path order.
    template <class T>
    static std::vector<std::string> AssetPaths() {
        return AssetPaths(std::type_index(typeid(T)));
    }

  private:
    friend GameObject& Instantiate(std::string_view path);
    static EngineContext::ResourceTables& Tables() { return Engine::Context().resources; }
    static void* LoadAsset(std::string_view path, std::type_index type);
    static std::vector<std::string> AssetPaths(std::type_index type);
};

// A copy of the template at `path` in the current scene: at the template's own placement,
// active, at the top level, every component awake.
GameObject& Instantiate(std::string_view path);

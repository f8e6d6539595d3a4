#pragma once
// Stored resources by path. Templates are factories that build a fresh object tree, so the
// references inside a copy point inside the copy; shared assets (meshes, clips, sprites...) are
// made once on first use. An unknown path is a programming error and is fatal.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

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
        Assets().insert_or_assign(
            std::move(path),
            AssetEntry{std::type_index(typeid(T)), nullptr,
                       [make = std::move(make)] { return std::shared_ptr<void>(make()); }});
    }
    template <class T>
    static T& Load(std::string_view path) {
        return *static_cast<T*>(LoadAsset(path, std::type_index(typeid(T))));
    }
    static bool HasAsset(std::string_view path);

    // Forgets every registration (tests start from nothing).
    static void Clear();

  private:
    friend GameObject& Instantiate(std::string_view path);
    struct AssetEntry {
        std::type_index type;
        std::shared_ptr<void> made;
        std::function<std::shared_ptr<void>()> make;
    };
    static std::map<std::string, Template, std::less<>>& Templates();
    static std::map<std::string, AssetEntry, std::less<>>& Assets();
    static void* LoadAsset(std::string_view path, std::type_index type);
};

// A copy of the template at `path` in the current scene: at the template's own placement,
// active, at the top level, every component awake.
GameObject& Instantiate(std::string_view path);

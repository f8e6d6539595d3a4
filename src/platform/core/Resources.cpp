#include "Resources.h"

#include "Log.h"
#include "Scene.h"

std::map<std::string, Resources::Template, std::less<>>& Resources::Templates() {
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

std::map<std::string, Resources::AssetEntry, std::less<>>& Resources::Assets() {
    static std::map<std::string, AssetEntry, std::less<>> assets;
    return assets;
}

void Resources::RegisterTemplate(std::string path, Template build) {
    Templates()[std::move(path)] = std::move(build);
}

bool Resources::HasTemplate(std::string_view path) {
    return Templates().find(path) != Templates().end();
}

bool Resources::HasAsset(std::string_view path) {
    return Assets().find(path) != Assets().end();
}

void Resources::Clear() {
    Templates().clear();
    Assets().clear();
}

void* Resources::LoadAsset(std::string_view path, std::type_index type) {
    auto it = Assets().find(path);
    if (it == Assets().end()) Log::Fatal("no asset at \"" + std::string(path) + "\"");
    AssetEntry& entry = it->second;
    if (entry.type != type)
        Log::Fatal("the asset at \"" + std::string(path) + "\" is of another type");
    if (!entry.made) entry.made = entry.make();
    return entry.made.get();
}

GameObject& Instantiate(std::string_view path) {
    auto it = Resources::Templates().find(path);
    if (it == Resources::Templates().end())
        Log::Fatal("no template at \"" + std::string(path) + "\"");
    Scene& scene = Scene::Current();
    Scene::BuildScope scope(scene);
    GameObject& root = it->second(scene);
    root.templatePath_ = it->first;
    if (root.transform().parent())
        Log::Fatal("template \"" + std::string(path) + "\" built a child, not a root");
    return root;
}

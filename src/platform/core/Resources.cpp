/*
 * Keeps templates and assets by path. An asset is made on its first load and shared from then on,
 * while a template is run anew for each Instantiate. An unknown path or a wrong asset type is
 * fatal.
 */
#include "Resources.h"

#include "Log.h"
#include "Scene.h"

void Resources::RegisterTemplate(std::string path, Template build) {
    // Registering a path again replaces its template.
    Tables().templates[std::move(path)] = std::move(build);
}

bool Resources::HasTemplate(std::string_view path) {
    return Tables().templates.find(path) != Tables().templates.end();
}

bool Resources::HasAsset(std::string_view path) {
    return Tables().assets.find(path) != Tables().assets.end();
}

std::vector<std::string> Resources::AssetPaths(std::type_index type) {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : Tables().assets) {
        // The map is ordered by path, so the list comes out sorted.
        if (entry.type == type) paths.push_back(path);
    }
    return paths;
}

void* Resources::LoadAsset(std::string_view path, std::type_index type) {
    auto it = Tables().assets.find(path);
    if (it == Tables().assets.end()) Log::Fatal("no asset at \"" + std::string(path) + "\"");
    EngineContext::ResourceTables::Asset& entry = it->second;
    // The result leaves as a void*, so the type has to be checked here.
    if (entry.type != type)
        Log::Fatal("the asset at \"" + std::string(path) + "\" is of another type");
    if (!entry.made) entry.made = entry.make();
    // The table keeps its share of the asset, and the caller gets a plain pointer without
    // ownership.
    return entry.made.get();
}

GameObject& Instantiate(std::string_view path) {
    auto it = Resources::Tables().templates.find(path);
    if (it == Resources::Tables().templates.end())
        Log::Fatal("no template at \"" + std::string(path) + "\"");
    Scene& scene = Scene::Current();
    // Lasts until the return, so the build and the root check both happen inside it.
    Scene::BuildScope scope(scene);
    GameObject& root = it->second(scene);
    root.templatePath_ = it->first;
    if (root.transform().parent())
        Log::Fatal("template \"" + std::string(path) + "\" built a child, not a root");
    return root;
}

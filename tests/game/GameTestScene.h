#pragma once
// A small stand-in for the game's scene and stored resources, shared by the game and runner
// tests: every object the controller binds, the runner and the enemy, and every template a level
// build copies, each carrying the components the game reads. Models are boxes without geometry;
// what matters here is the structure.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "data/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

class GameplayManager;

namespace GameTestScene {

// Registers every template and asset (replacing earlier registrations).
void RegisterResources();

// The scene's objects, all active, woken together; the controller starts with the first frame.
GameplayManager& Build(Scene& scene);

// The material every model of `character` is drawn with (its template's first renderer's).
std::string ModelMaterialPath(const std::string& character);

}  // namespace GameTestScene

// Each test gets its own data folder holding the save it starts from, and a fresh scene.
class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `record` as the save, builds the scene and runs its first frame (the start-up).
    void StartScene(const PlayerData& record = PlayerData());
    void Frame();
    // The record in the save file now.
    PlayerData SavedRecord() const;
    // A slash path from a root object, active or not; fails the test when nothing matches.
    GameObject& At(std::string_view path) const;
    template <class T>
    T& Get(std::string_view path) const {
        T* component = At(path).GetComponent<T>();
        if (!component) {
            ADD_FAILURE() << "no such component on " << path;
            throw std::runtime_error("missing component");
        }
        return *component;
    }

    std::string folder;
    std::unique_ptr<Scene> scene;
    GameplayManager* manager = nullptr;
};

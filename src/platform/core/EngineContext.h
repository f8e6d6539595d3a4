#pragma once
// Everything the engine keeps for the whole process, in one place: frame time, the screen size,
// the shared random generator, the stored resources, the log's sink, the cues' sinks, the table of
// live objects, the current scene, the listener volume and the touch lists. The engine's classes
// still read their part under their own names (`Time::timeScale`, `Screen::width`,
// `Random::Range`...), which lead here, so that `Engine::Reset` can put all of it back as a fresh
// process has it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Random.h"

class GameObject;
class Object;
class Scene;
struct InputState;

// How far in from each edge of the screen, in pixels.
struct ScreenInsets {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct EngineContext {
    struct TimeState {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float time = 0;
        float realtimeSinceStartup = 0;
        float timeScale = 1;
        long frameCount = 0;
    };
    struct ScreenState {
        int width = 1080;
        int height = 1920;
        ScreenInsets safeInsets;
    };
    struct ResourceTables {
        struct Asset {
            std::type_index type;
            std::shared_ptr<void> made;
            std::function<std::shared_ptr<void>()> make;
        };
        std::map<std::string, std::function<GameObject&(Scene&)>, std::less<>> templates;
        std::map<std::string, Asset, std::less<>> assets;
    };
    // One slot per live Object; a slot's generation changes when its Object dies.
    struct ObjectTable {
        struct Slot {
            Object* target = nullptr;
            uint32_t generation = 1;
        };
        std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
        std::vector<uint32_t> free;
    };

    TimeState time;
    ScreenState screen;
    RandomGenerator random;
    ResourceTables resources;
    // Empty: standard error.
    std::function<void(std::string_view)> logSink;
    // A host's listeners for the game's cues; empty where nobody hears them.
    std::function<void(std::string_view)> announceSink;
    std::function<void(int)> pulseSink;
    ObjectTable objects;
    Scene* currentScene = nullptr;
    float listenerVolume = 1;
    // The input layer sits above the core, so it makes its state on first use.
    std::shared_ptr<InputState> input;
};

namespace Engine {

// The process's one context; it stays at the same address, Reset refills it.
EngineContext& Context();
// Back to a fresh process's state. A scene still alive is fatal: its objects hold slots of the
// table and its components may hold assets. Nothing from before may be used after: an asset
// is gone, and a Ref may name a new object in its old slot.
void Reset();

}  // namespace Engine

/*
 * Owns the process's one context.
 */
#include "EngineContext.h"

#include "Log.h"

EngineContext& Engine::Context() {
    static EngineContext context;
    return context;
}

void Engine::Reset() {
    EngineContext& context = Engine::Context();
    if (context.currentScene) Log::Fatal("Engine::Reset while a scene is alive");
    // Assigned in place, so a reference from Context() still refers to the live context.
    context = EngineContext();
}

/*
 * Defines ResetProcess as the engine's reset alone, without the game's session.
 */
#include "FreshProcess.h"
#include "platform/core/EngineContext.h"

void TestSupport::ResetProcess() {
    Engine::Reset();
}

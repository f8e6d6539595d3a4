/*
 * Defines ResetProcess through GameSession; a program links this or the engine's definition, not
 * both.
 */
#include "FreshProcess.h"
#include "session/GameSession.h"

void TestSupport::ResetProcess() {
    GameSession::ResetProcess();
}

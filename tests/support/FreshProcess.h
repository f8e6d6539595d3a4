#pragma once
// Every test of a program linked with the test support starts on a fresh process: its main
// calls ResetProcess before each test. The engine's programs put the engine's state back
// (EngineReset.cpp); the game's put back the game's as well (GameReset.cpp).
namespace TestSupport {

void ResetProcess();

}  // namespace TestSupport

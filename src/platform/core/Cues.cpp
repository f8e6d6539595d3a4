/*
 * Hands each cue to its sink in the engine context, or drops it when none is set. Engine::Reset
 * therefore clears both sinks.
 */
#include "Cues.h"

#include "EngineContext.h"

void Cues::Announce(std::string_view text) {
    if (const auto& sink = Engine::Context().announceSink) sink(text);
}

void Cues::Pulse(int milliseconds) {
    if (const auto& sink = Engine::Context().pulseSink) sink(milliseconds);
}

void Cues::SetAnnounceSink(std::function<void(std::string_view)> sink) {
    Engine::Context().announceSink = std::move(sink);
}

void Cues::SetPulseSink(std::function<void(int)> sink) {
    Engine::Context().pulseSink = std::move(sink);
}

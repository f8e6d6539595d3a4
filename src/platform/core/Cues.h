#pragma once
// What a game tells the person beyond its picture and its sound: words for a screen reader
// (a new screen, a result) and a short buzz of the phone. A host that can pass them on sets the
// sinks; elsewhere they are empty and the cues go nowhere.
#include <functional>
#include <string_view>

namespace Cues {

// Said politely: after what the reader is saying now.
void Announce(std::string_view text);
// A buzz of about this many milliseconds.
void Pulse(int milliseconds);

void SetAnnounceSink(std::function<void(std::string_view)> sink);
void SetPulseSink(std::function<void(int)> sink);

}  // namespace Cues

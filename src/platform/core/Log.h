#pragma once
// The engine's debug log. Lines go to standard error unless a sink is set (tests capture them).
#include <functional>
#include <string_view>

namespace Log {

void Write(std::string_view line);
// Replaces the sink; an empty function restores standard error.
void SetSink(std::function<void(std::string_view)> sink);
// A programming error (an unknown resource path, a missing object the code names): always fatal.
[[noreturn]] void Fatal(std::string_view message);

}  // namespace Log

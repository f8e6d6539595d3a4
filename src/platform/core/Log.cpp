/*
 * Sends log lines to the context's sink, or to standard error when it is empty.
 */
#include "Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EngineContext.h"

namespace {
std::function<void(std::string_view)>& Sink() {
    return Engine::Context().logSink;
}
}  // namespace

namespace Log {

void Write(std::string_view line) {
    if (Sink()) {
        Sink()(line);
    } else {
        // A string_view need not end in a zero byte, so its length is given as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void SetSink(std::function<void(std::string_view)> sink) {
    Sink() = std::move(sink);
}

void Fatal(std::string_view message) {
    // Goes to standard error even when a sink is set.
    std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace Log

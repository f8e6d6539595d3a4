/*
 * Runs a session's game in a window from opening to closing. The window comes first, and if it
 * fails nothing is built and the reason goes to standard error. The loop then draws each frame at
 * the host's current quality and asks the caller whether to go on. A file-wide pointer to the host
 * lets WindowQuality answer while that loop runs.
 */
#include "WindowPlay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/host/WindowHost.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/QualityLadder.h"
#include "session/GameSession.h"

namespace {
// The window being played in, if any.
const WindowHost* playing = nullptr;
}  // namespace

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::optional<int> WindowQuality() {
    if (!playing) return std::nullopt;
    return playing->quality().rung();
}

int PlayInWindow(GameSession& session, const WindowPlay& play) {
    std::string error;
    std::unique_ptr<WindowHost> host = WindowHost::Open(session.scene(), play.options, error);
    if (!host) {
        std::fprintf(stderr, "lanechase play: %s\n", error.c_str());
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            std::fprintf(stderr,
                         "There is no display here. Play on a desktop, or run in a virtual one "
                         "(xvfb-run -a scripts/play), or play without a window: lanechase play "
                         "--headless\n");
        }
        return 1;
    }
    // First, so that its programs compile while the session builds the scene.
    GlesRenderer renderer;
    session.Build(*host);
    if (play.visibility) host->SetVisibilityListener(play.visibility);
    if (play.input) host->SetInputSource(play.input);
    host->SetContextLostListener([&renderer] { renderer.ContextLost(); });
    // Set just around Run, so that WindowQuality finds a host from inside the loop's callbacks and
    // gives none during Build or after the window is done.
    playing = host.get();
    host->Run([&](int width, int height) {
        renderer.Render(session.scene(), width, height, host->quality().quality());
        if (play.keepGoing && !play.keepGoing(host->frame() - 1)) host->Quit();
    });
    playing = nullptr;
    return 0;
}

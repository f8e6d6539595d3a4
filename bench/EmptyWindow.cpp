// The least a window costs in memory: the game's own window host (the same size, the same GLFW
// window and OpenGL ES context, the same driver) with an empty scene, clearing each frame.
// bench/run holds the game's resident memory against this one's.
// Usage: empty_window FRAMES
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/host/WindowHost.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long frames = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || *end != '\0' || frames < 1 || frames > 1000000) {
        std::fprintf(stderr, "usage: empty_window FRAMES (1 to 1000000)\n");
        return 2;
    }
    Scene scene;
    std::string error;
    const std::unique_ptr<WindowHost> host = WindowHost::Open(scene, WindowOptions{}, error);
    if (!host) {
        std::fprintf(stderr, "empty_window: %s\n", error.c_str());
        return 1;
    }
    host->Run([&](int width, int height) {
        glViewport(0, 0, width, height);
        glClearColor(0.4f, 0.6f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (host->frame() >= frames) host->Quit();
    });
    return 0;
}

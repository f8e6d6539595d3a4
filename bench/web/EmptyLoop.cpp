// The least a frame of the page can cost: a WebGL2 context made as the game makes its own, the
// canvas sized to its CSS size times the pixel ratio every frame, and one clear. Built with the
// game's Emscripten flags, it is the frame rate bench/web/framerate.mjs holds the game against,
// and the first frame bench/web/startup.mjs does (the page counts its frames in
// `Module.frames`).
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

namespace {
constexpr const char* canvas = "#canvas";

void Frame() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    int canvasWidth = 0, canvasHeight = 0;
    emscripten_get_canvas_element_size(canvas, &canvasWidth, &canvasHeight);
    if (canvasWidth != width || canvasHeight != height)
        emscripten_set_canvas_element_size(canvas, width, height);
    glViewport(0, 0, width, height);
    glClearColor(0.4f, 0.6f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EM_ASM({ Module.frames = (Module.frames || 0) + 1; });
}
}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        std::fprintf(stderr, "empty loop: no WebGL2 context\n");
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}

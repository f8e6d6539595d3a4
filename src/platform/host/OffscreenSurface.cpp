/*
 * Builds an EGL display, pbuffer surface and OpenGL ES context in that order, makes the context
 * current, and reads its pixels back. Create gathers the handles in a State, whose destructor
 * frees whatever had been made, so each failing step can simply return. On success the State
 * passes to the OffscreenSurface, and the context lasts as long as that object.
 */
#include "OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {
// Writes the low 16 bits as four hex digits, highest first, which is the width EGL error codes
// need: 12291 gives 0x3003.
std::string Hex(EGLint code) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[(code >> shift) & 0xf];
    return text;
}

// EGL's list of name and value pairs, closed by EGL_NONE.
std::vector<EGLint> Attributes(std::initializer_list<std::pair<EGLint, EGLint>> pairs) {
    std::vector<EGLint> list;
    for (const auto& [name, value] : pairs) {
        list.push_back(name);
        list.push_back(value);
    }
    list.push_back(EGL_NONE);
    return list;
}

// Looks for the whole name in EGL's space-separated list of client extensions, those that can be
// asked for before any display exists.
bool HasClientExtension(const char* name) {
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // EGL gives null here when it has no client extensions to report.
    if (!all) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
        // A hit counts only between spaces or the ends of the list, since one name may begin
        // another: "EGL_EXT_platform" inside "EGL_EXT_platform_base" is followed by an underscore
        // and passed over.
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// The window system's display; without one, Mesa's surfaceless platform.
EGLDisplay OpenDisplay() {
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    // A display handle alone does not prove that a window system answers; only eglInitialize shows
    // it, so a failure there also leads on to the surfaceless platform.
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    if (!HasClientExtension("EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    // An extension's function is looked up at run time, as the EGL library need not export it for
    // linking.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}
}  // namespace

// Owns the EGL handles. Each starts at its "none" value, so the destructor can tell how far Create
// got.
struct OffscreenSurface::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;

    ~State() {
        if (display == EGL_NO_DISPLAY) return;
        // Let go of the context first: EGL puts off destroying a context or surface that is still
        // current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglTerminate(display);
    }
};

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(int width, int height,
                                                           std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "an off-screen surface needs a size above 0, not " + std::to_string(width) + "x" +
                std::to_string(height);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = OpenDisplay();
    if (state->display == EGL_NO_DISPLAY) {
        error = "no EGL display, with or without a window system";
        return nullptr;
    }
    // No samples of its own: the renderer multisamples in a framebuffer of its own, as the
    // rungs of its quality ladder ask.
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The colour and depth sizes are minimums, so the chosen configuration may have more bits than
    // asked.
    const std::vector<EGLint> wanted = Attributes({{EGL_SURFACE_TYPE, EGL_PBUFFER_BIT},
                                                   {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT},
                                                   {EGL_RED_SIZE, 8},
                                                   {EGL_GREEN_SIZE, 8},
                                                   {EGL_BLUE_SIZE, 8},
                                                   {EGL_ALPHA_SIZE, 8},
                                                   {EGL_DEPTH_SIZE, 24},
                                                   {EGL_SAMPLE_BUFFERS, 0}});
    // The call can succeed and still match nothing, so the count is what decides; a failed call is
    // made to look like no match.
    if (!eglChooseConfig(state->display, wanted.data(), &config, 1, &configs)) configs = 0;
    if (configs < 1) {
        error = "no EGL configuration for OpenGL ES 3.0 off screen";
        return nullptr;
    }
    const std::vector<EGLint> size = Attributes({{EGL_WIDTH, width}, {EGL_HEIGHT, height}});
    state->surface = eglCreatePbufferSurface(state->display, config, size.data());
    if (state->surface == EGL_NO_SURFACE) {
        error = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                " off-screen surface (EGL error " + Hex(eglGetError()) + ")";
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const std::vector<EGLint> version =
        Attributes({{EGL_CONTEXT_MAJOR_VERSION, 3}, {EGL_CONTEXT_MINOR_VERSION, 0}});
    state->context = eglCreateContext(state->display, config, EGL_NO_CONTEXT, version.data());
    if (state->context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(state->display, state->surface, state->surface, state->context)) {
        error = "cannot make an OpenGL ES 3.0 context (EGL error " + Hex(eglGetError()) + ")";
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<OffscreenSurface>(new OffscreenSurface(std::move(state), width, height));
}

OffscreenSurface::OffscreenSurface(std::unique_ptr<State> state, int width, int height)
    : state_(std::move(state)), width_(width), height_(height) {}

// Defined here, where State is a complete type, as deleting it through the unique_ptr requires.
OffscreenSurface::~OffscreenSurface() = default;

std::vector<uint8_t> OffscreenSurface::ReadPixels() const {
    // Widened before multiplying, so the byte count is not worked out in int.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height_));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Framebuffer 0 is the pbuffer. With another one bound, glReadPixels would read that instead,
    // so the binding noted above is put back afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must follow each other without padding to fit the buffer: at an alignment of 8, a
    // 3-pixel row of 12 bytes would take up 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    // GL reads from the bottom row up.
    for (size_t top = 0, bottom = static_cast<size_t>(height_) - 1; top < bottom; ++top, --bottom) {
        // Swaps rows from both ends towards the middle: of 5 rows, 0 and 4, then 1 and 3 change
        // places and row 2 stays. A single row needs no swap.
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    return pixels;
}

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <optional>

#include "AssetWarmUp.h"
#include "FrameSteps.h"
#include "KeyFingers.h"
#include "Pointers.h"
#include "WindowHost.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/QualityLadder.h"
#include "platform/ui/EventSystem.h"

namespace {
// The first frame has no frame before it to measure from.
constexpr float firstFrameTime = 1.0f / 60.0f;
// Minimised, the loop wakes this often (seconds) instead of spinning.
constexpr double hiddenWait = 0.1;
// The frame rate drawing holds at most: past it, quality is worth more than frames.
constexpr int mostFramesASecond = 60;

std::string& LastError() {
    static std::string error;
    return error;
}

void OnError(int /*code*/, const char* description) {
    LastError() = description ? description : "";
}

// The arrows and A/D steer, Enter or Space presses a screen's main control, Escape goes back, P
// pauses and resumes.
std::optional<KeyFingers::Key> KeyOf(int key) {
    switch (key) {
        case GLFW_KEY_LEFT:
        case GLFW_KEY_A:
            return KeyFingers::Key::Left;
        case GLFW_KEY_RIGHT:
        case GLFW_KEY_D:
            return KeyFingers::Key::Right;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
        case GLFW_KEY_SPACE:
            return KeyFingers::Key::Confirm;
        case GLFW_KEY_ESCAPE:
            return KeyFingers::Key::Cancel;
        case GLFW_KEY_P:
            return KeyFingers::Key::Pause;
        default:
            return std::nullopt;
    }
}

// Scales the window down to fit the screen's work area, keeping its shape.
void FitToScreen(int& width, int& height) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    int x = 0, y = 0, areaWidth = 0, areaHeight = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &areaWidth, &areaHeight);
    if (areaWidth <= 0 || areaHeight <= 0) return;
    // Room for the window's frame and title bar.
    const double scale = std::min({1.0, 0.9 * areaWidth / width, 0.9 * areaHeight / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}
}  // namespace

struct WindowHost::State {
    State(Scene& s, double period) : scene(s), ladder(period, QualityLadder::firstRung) {}

    Scene& scene;
    GLFWwindow* window = nullptr;
    Pointers pointers;
    KeyFingers keys{pointers, scene};
    GLFWcursor* hand = nullptr;
    bool overButton = false;
    std::function<void(bool)> visibility;
    std::function<void(long)> input;
    std::function<float(long)> clock;
    QualityLadder ladder;
    AssetWarmUp warmUp;
    bool hidden = false;
    bool unfocused = false;
    bool toldShown = true;
    // The last frame was drawn, so the time since measures a drawn frame.
    bool drew = false;
    // The last frame made an asset ahead of need: its time says nothing of drawing.
    bool madeAsset = false;
    long frame = 0;
    double lastTime = 0;

    static State& Of(GLFWwindow* window) {
        return *static_cast<State*>(glfwGetWindowUserPointer(window));
    }

    // Minimised, the window draws nothing and holds its sound; without the focus it draws on.
    // Either way the game hears that it is not shown: a window behind another is out of sight.
    void SetHidden(bool nowHidden) {
        if (nowHidden == hidden) return;
        hidden = nowHidden;
        AudioBackend::HoldOutput(hidden);
        TellShown();
    }
    void SetFocused(bool focused) {
        unfocused = !focused;
        TellShown();
    }
    void TellShown() {
        const bool shown = !hidden && !unfocused;
        if (shown == toldShown) return;
        toldShown = shown;
        if (visibility) visibility(shown);
    }

    // A pointing hand over what a click would press.
    void ShowCursor() {
        const EventSystem* events = scene.FindSystem<EventSystem>();
        const bool over = !input && glfwGetWindowAttrib(window, GLFW_HOVERED) && events &&
                          events->IsButtonAt(pointers.Pixels(Cursor()));
        if (over == overButton) return;
        overButton = over;
        glfwSetCursor(window, over ? hand : nullptr);
    }

    Vector2 Cursor() const {
        double x = 0, y = 0;
        glfwGetCursorPos(window, &x, &y);
        return {static_cast<float>(x), static_cast<float>(y)};
    }
};

std::unique_ptr<WindowHost> WindowHost::Open(Scene& scene, const WindowOptions& options,
                                             std::string& error) {
    glfwSetErrorCallback(OnError);
    LastError().clear();
    if (!glfwInit()) {
        error = "no display to open a window on (" + LastError() + ")";
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    int width = options.width, height = options.height;
    FitToScreen(width, height);
    GLFWwindow* window = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
    if (!window) {
        error = "cannot open a window with OpenGL ES 3.0 (" + LastError() + ")";
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    const GLFWvidmode* mode =
        glfwGetPrimaryMonitor() ? glfwGetVideoMode(glfwGetPrimaryMonitor()) : nullptr;
    const int rate = mode && mode->refreshRate > 0 ? std::min(mode->refreshRate, mostFramesASecond)
                                                   : mostFramesASecond;
    auto state = std::make_unique<State>(scene, 1.0 / rate);
    if (options.quality) state->ladder.Pin(*options.quality);
    state->clock = options.clock;
    state->window = window;
    glfwSetWindowUserPointer(window, state.get());
    state->hand = glfwCreateStandardCursor(GLFW_HAND_CURSOR);
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        State& s = State::Of(w);
        const std::optional<KeyFingers::Key> k = KeyOf(key);
        if (!k || action == GLFW_REPEAT) return;
        if (action == GLFW_RELEASE) {
            s.keys.Release(*k);
            return;
        }
        // Escape where there is no way back closes the window, as it always did.
        const bool pressed = !s.input && s.keys.Press(*k);
        if (!pressed && *k == KeyFingers::Key::Cancel) glfwSetWindowShouldClose(w, GLFW_TRUE);
    });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        State& s = State::Of(w);
        if (!focused) s.keys.ReleaseAll();
        s.SetFocused(focused);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        State& s = State::Of(w);
        if (button != GLFW_MOUSE_BUTTON_LEFT || s.input) return;
        if (action == GLFW_PRESS) s.pointers.MousePress(s.Cursor());
        if (action == GLFW_RELEASE) s.pointers.MouseRelease();
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        State& s = State::Of(w);
        if (!s.input) s.pointers.MouseMove({static_cast<float>(x), static_cast<float>(y)});
    });
    glfwSetWindowIconifyCallback(
        window, [](GLFWwindow* w, int iconified) { State::Of(w).SetHidden(iconified); });
    return std::unique_ptr<WindowHost>(new WindowHost(std::move(state)));
}

WindowHost::WindowHost(std::unique_ptr<State> state) : state_(std::move(state)) {
    Input::Reset();
}

WindowHost::~WindowHost() {
    // A later scene must not start with its sound held.
    if (state_->hidden) AudioBackend::HoldOutput(false);
    glfwDestroyWindow(state_->window);
    if (state_->hand) glfwDestroyCursor(state_->hand);
    glfwTerminate();
}

void WindowHost::SetVisibilityListener(std::function<void(bool)> listener) {
    state_->visibility = std::move(listener);
}

void WindowHost::SetContextLostListener(std::function<void()>) {}

void WindowHost::SetInputSource(std::function<void(long)> source) {
    if (source) {
        state_->keys.ReleaseAll();
        state_->pointers.LiftAll();
    }
    state_->input = std::move(source);
}

void WindowHost::Run(const std::function<void(int, int)>& draw) {
    while (!glfwWindowShouldClose(state_->window)) RunFrame(draw);
}

void WindowHost::RunFrame(const std::function<void(int, int)>& draw) {
    State& s = *state_;
    if (s.hidden) {
        glfwWaitEventsTimeout(hiddenWait);
    } else {
        glfwPollEvents();
    }
    int width = 0, height = 0, windowWidth = 0, windowHeight = 0;
    glfwGetFramebufferSize(s.window, &width, &height);
    glfwGetWindowSize(s.window, &windowWidth, &windowHeight);
    const bool drawable = width > 0 && height > 0;
    // A minimised window may have no size; the game keeps the last one.
    if (drawable) {
        Screen::width = width;
        Screen::height = height;
    }
    s.pointers.Resize({static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                      {static_cast<float>(width), static_cast<float>(height)});

    const double now = glfwGetTime();
    const float realDelta = s.frame == 0 ? firstFrameTime : static_cast<float>(now - s.lastTime);
    s.lastTime = now;
    if (s.drew && !s.madeAsset) s.ladder.Feed(realDelta);
    // One asset made lazily a frame, from the frame after the first drawn one.
    s.madeAsset = s.drew && s.warmUp.Step(now);
    s.keys.Advance(realDelta);
    const FrameSteps steps = s.clock ? FrameSteps{1, s.clock(s.frame)} : FrameSteps::For(realDelta);
    steps.Run(s.scene, s.input, s.frame);
    s.ShowCursor();
    s.drew = !s.hidden && drawable;
    if (!s.drew) return;
    draw(width, height);
    glfwSwapBuffers(s.window);
}

void TellPage(const std::string&) {}

void WindowHost::Quit() {
    glfwSetWindowShouldClose(state_->window, GLFW_TRUE);
}

long WindowHost::frame() const {
    return state_->frame;
}

const QualityLadder& WindowHost::quality() const {
    return state_->ladder;
}

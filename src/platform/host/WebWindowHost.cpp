// The browser's host: the page's canvas with a WebGL2 context, its touch and mouse events, the
// tab's visibility, and the data folder kept in the browser's IndexedDB, played in one tab at a
// time. The browser calls the frames (requestAnimationFrame), so Run hands the loop over and
// never returns.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "AssetWarmUp.h"
#include "FrameSteps.h"
#include "KeyFingers.h"
#include "Pointers.h"
#include "WindowHost.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Cues.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/QualityLadder.h"
#include "platform/render/RenderWorld.h"
#include "platform/storage/Storage.h"
#include "platform/ui/EventSystem.h"

// In WebWindowHost.js.
extern "C" {
void host_claim_folder(const char* path);
int host_plays_here();
int host_covered();
void host_store_folder();
void host_hold_audio(int held);
void host_safe_insets(float* leftRightTopBottom);
void host_backdrop(int topRgb, int horizonRgb, int footRgb);
int host_keys_to_game();
void host_set_cursor(int pointing);
void host_announce(const char* text);
void host_pulse(int milliseconds);
void host_tell_page(const char* message);
}

namespace {
constexpr const char* canvas = "#canvas";
// The first frame, and the first after the tab comes back, have no frame before to measure.
constexpr float firstFrameTime = 1.0f / 60.0f;
// The page cannot ask the display's rate; 60 a second is most phones', and past it quality is
// worth more than frames.
constexpr double displayPeriod = 1.0 / 60.0;

Vector2 Point(long x, long y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

int Rgb(const Color& c) {
    auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The arrows and A/D steer, Enter or Space presses a screen's main control, Escape goes back, P
// pauses and resumes.
std::optional<KeyFingers::Key> KeyOf(std::string_view code) {
    if (code == "ArrowLeft" || code == "KeyA") return KeyFingers::Key::Left;
    if (code == "ArrowRight" || code == "KeyD") return KeyFingers::Key::Right;
    if (code == "Enter" || code == "NumpadEnter" || code == "Space") {
        return KeyFingers::Key::Confirm;
    }
    if (code == "Escape") return KeyFingers::Key::Cancel;
    if (code == "KeyP") return KeyFingers::Key::Pause;
    return std::nullopt;
}
}  // namespace

struct WindowHost::State {
    explicit State(Scene& s) : scene(s), ladder(displayPeriod, QualityLadder::firstRung) {}

    Scene& scene;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    Pointers pointers;
    KeyFingers keys{pointers, scene};
    // Where the mouse rests over the canvas (its own CSS pixels), for the pointing cursor.
    std::optional<Vector2> hover;
    bool overButton = false;
    // Mouse moves and releases are heard on the whole window, in page coordinates; the canvas
    // sits this far from the page's corner (taken at the press, as the page does not move).
    Vector2 canvasOffset{0, 0};
    std::function<void(bool)> visibility;
    std::function<void()> contextLost;
    std::function<void(long)> input;
    std::function<void(int, int)> draw;
    QualityLadder ladder;
    AssetWarmUp warmUp;
    bool hidden = false;
    // The browser took the WebGL context back; it may give it again, empty.
    bool lost = false;
    // This tab holds the folder (its save loaded) and no other tab asked to play.
    bool playsHere = false;
    // The page covers the game with a notice of its own (the phone turned): held as if hidden.
    bool covered = false;
    // Hidden, covered, another tab plays, or the context is lost: the game's time stands still
    // and its voices are held.
    bool stopped = false;
    bool resumed = true;
    // The last frame was drawn, so the time since measures a drawn frame.
    bool drew = false;
    // The last frame made an asset ahead of need: its time says nothing of drawing.
    bool madeAsset = false;
    long frame = 0;
    double lastTime = 0;
    // The colours the page shows around the canvas, as 0xRRGGBB; -1 before the first.
    int backdropTop = -1, backdropHorizon = -1, backdropFoot = -1;

    void Refresh() {
        playsHere = host_plays_here() != 0;
        covered = host_covered() != 0;
        const bool stop = hidden || covered || !playsHere || lost;
        if (stop == stopped) return;
        stopped = stop;
        AudioBackend::HoldOutput(stopped);
        host_hold_audio(stopped ? 1 : 0);
        if (visibility) visibility(!stopped);
        if (!stopped) resumed = true;
    }

    void Frame();
    // Around the portrait column on a wider screen the page shows the scene's backdrop (the
    // sky it is drawn with, down to the colour the scene gives) instead of black bars.
    void ShowBackdrop() {
        const RenderWorld* world = scene.FindSystem<RenderWorld>();
        if (!world) return;
        const RenderSettings& settings = world->settings;
        const int top = Rgb(settings.SkyColor()), horizon = Rgb(settings.HorizonColor()),
                  foot = Rgb(settings.BackdropFoot());
        if (top == backdropTop && horizon == backdropHorizon && foot == backdropFoot) return;
        backdropTop = top;
        backdropHorizon = horizon;
        backdropFoot = foot;
        host_backdrop(top, horizon, foot);
    }
    void ShowCursor();

    // The browser's callbacks, with the state as their user data.
    static State& Of(void* user) { return *static_cast<State*>(user); }
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user);
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user);
    static EM_BOOL OnContext(int type, const void*, void* user);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user);
    static EM_BOOL OnHover(int type, const EmscriptenMouseEvent* e, void* user);
    static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user);
    static void OnFrame(void* user) { Of(user).Frame(); }
};

EM_BOOL WindowHost::State::OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    State& s = Of(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged || s.input) continue;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                s.pointers.TouchStart(t.identifier, Point(t.targetX, t.targetY));
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                s.pointers.TouchMove(t.identifier, Point(t.targetX, t.targetY));
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                s.pointers.TouchEnd(t.identifier);
                break;
            default:
                s.pointers.TouchCancel(t.identifier);
                break;
        }
    }
    // Handled: the page neither scrolls, zooms nor makes mouse events of the touch.
    return EM_TRUE;
}

EM_BOOL WindowHost::State::OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    State& s = Of(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (s.input) return EM_FALSE;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            s.canvasOffset = Point(e->clientX - e->targetX, e->clientY - e->targetY);
            s.pointers.MousePress(Point(e->targetX, e->targetY));
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            s.pointers.MouseMove(Point(e->clientX, e->clientY) - s.canvasOffset);
            return EM_FALSE;
        default:
            s.pointers.MouseRelease();
            return EM_FALSE;
    }
}

EM_BOOL WindowHost::State::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    State& s = Of(user);
    s.hidden = e->hidden;
    s.Refresh();
    return EM_FALSE;
}

EM_BOOL WindowHost::State::OnContext(int type, const void*, void* user) {
    State& s = Of(user);
    s.lost = type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST;
    if (s.lost && s.contextLost) s.contextLost();
    s.drew = false;
    s.Refresh();
    // Handled: a lost context the page does not claim is never given back.
    return EM_TRUE;
}

EM_BOOL WindowHost::State::OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    State& s = Of(user);
    const std::optional<KeyFingers::Key> key = KeyOf(e->code);
    // A page control with the focus keeps its keys.
    if (!key || !host_keys_to_game()) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        s.keys.Release(*key);
    } else if (!s.input && !s.stopped && !e->repeat) {
        s.keys.Press(*key);
    }
    // Handled: Space and the arrows do not scroll, Enter does not press a page button.
    return EM_TRUE;
}

EM_BOOL WindowHost::State::OnHover(int type, const EmscriptenMouseEvent* e, void* user) {
    State& s = Of(user);
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        s.hover.reset();
    } else {
        s.hover = Point(e->targetX, e->targetY);
    }
    return EM_FALSE;
}

// A key let go while the page had no keyboard would never come up.
EM_BOOL WindowHost::State::OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    Of(user).keys.ReleaseAll();
    return EM_FALSE;
}

void WindowHost::State::ShowCursor() {
    const EventSystem* events = scene.FindSystem<EventSystem>();
    const bool over = !input && hover && events && events->IsButtonAt(pointers.Pixels(*hover));
    if (over == overButton) return;
    overButton = over;
    host_set_cursor(over);
}

std::unique_ptr<WindowHost> WindowHost::Open(Scene& scene, const WindowOptions& options,
                                             std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // The renderer multisamples in a framebuffer of its own, on the rungs that ask for it.
    attributes.antialias = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        error = "this browser cannot draw with WebGL2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // Programs compile on the browser's own threads while the page goes on (where it can).
    emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");

    std::string folderError;
    std::optional<std::string> folder = Storage::DataFolder(folderError);
    if (!folder) {
        error = "no data folder: " + folderError;
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }

    auto state = std::make_unique<State>(scene);
    if (options.quality) state->ladder.Pin(*options.quality);
    state->context = context;
    State* s = state.get();
    emscripten_set_touchstart_callback(canvas, s, EM_FALSE, State::OnTouch);
    emscripten_set_touchmove_callback(canvas, s, EM_FALSE, State::OnTouch);
    emscripten_set_touchend_callback(canvas, s, EM_FALSE, State::OnTouch);
    emscripten_set_touchcancel_callback(canvas, s, EM_FALSE, State::OnTouch);
    emscripten_set_mousedown_callback(canvas, s, EM_FALSE, State::OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, State::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, State::OnMouse);
    emscripten_set_visibilitychange_callback(s, EM_FALSE, State::OnVisibility);
    emscripten_set_webglcontextlost_callback(canvas, s, EM_FALSE, State::OnContext);
    emscripten_set_webglcontextrestored_callback(canvas, s, EM_FALSE, State::OnContext);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, State::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, State::OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_FALSE, State::OnBlur);
    emscripten_set_mousemove_callback(canvas, s, EM_FALSE, State::OnHover);
    emscripten_set_mouseleave_callback(canvas, s, EM_FALSE, State::OnHover);
    Cues::SetAnnounceSink([](std::string_view text) { host_announce(std::string(text).c_str()); });
    Cues::SetPulseSink(host_pulse);

    host_claim_folder(folder->c_str());
    Storage::SetChangeListener([](const std::string&) { host_store_folder(); });
    return std::unique_ptr<WindowHost>(new WindowHost(std::move(state)));
}

WindowHost::WindowHost(std::unique_ptr<State> state) : state_(std::move(state)) {
    Input::Reset();
}

WindowHost::~WindowHost() {
    emscripten_cancel_main_loop();
    emscripten_html5_remove_all_event_listeners();
    Storage::SetChangeListener({});
    Cues::SetAnnounceSink({});
    Cues::SetPulseSink({});
    if (state_->stopped) AudioBackend::HoldOutput(false);
    emscripten_webgl_destroy_context(state_->context);
}

void TellPage(const std::string& message) {
    host_tell_page(message.c_str());
}

void WindowHost::SetVisibilityListener(std::function<void(bool)> listener) {
    state_->visibility = std::move(listener);
}

void WindowHost::SetContextLostListener(std::function<void()> listener) {
    state_->contextLost = std::move(listener);
}

void WindowHost::SetInputSource(std::function<void(long)> source) {
    if (source) {
        state_->keys.ReleaseAll();
        state_->pointers.LiftAll();
    }
    state_->input = std::move(source);
}

void WindowHost::Run(const std::function<void(int, int)>& draw) {
    state_->draw = draw;
    // Unwinds to the browser, which keeps the caller's frame (and what it made) alive.
    emscripten_set_main_loop_arg(State::OnFrame, state_.get(), 0, EM_TRUE);
}

void WindowHost::RunFrame(const std::function<void(int, int)>& draw) {
    state_->draw = draw;
    state_->Frame();
}

void WindowHost::State::Frame() {
    // The game reads its save in its first frame, so none runs before the folder is in; and
    // none while another tab plays, as a save here would store this tab's old copy over it.
    Refresh();
    if (!playsHere || lost) return;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    // Below the screen's own pixel ratio, the page stretches the canvas over its CSS size.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(),
                                  static_cast<double>(ladder.quality().pixelRatio));
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    const bool drawable = width > 0 && height > 0;
    if (drawable) {
        int canvasWidth = 0, canvasHeight = 0;
        emscripten_get_canvas_element_size(canvas, &canvasWidth, &canvasHeight);
        if (canvasWidth != width || canvasHeight != height) {
            emscripten_set_canvas_element_size(canvas, width, height);
        }
        Screen::width = width;
        Screen::height = height;
        // The page's insets in CSS pixels, where they reach into the canvas.
        float insets[4] = {};
        host_safe_insets(insets);
        const double toPixels = width / cssWidth;
        auto pixels = [&](float css) { return static_cast<int>(std::ceil(css * toPixels)); };
        Screen::safeInsets = {pixels(insets[0]), pixels(insets[1]), pixels(insets[2]),
                              pixels(insets[3])};
    }
    pointers.Resize({static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                    {static_cast<float>(width), static_cast<float>(height)});

    const double now = emscripten_get_now() / 1000.0;
    const float realDelta = resumed ? firstFrameTime : static_cast<float>(now - lastTime);
    if (drew && !resumed && !madeAsset) ladder.Feed(realDelta);
    resumed = false;
    lastTime = now;
    keys.Advance(realDelta);
    // One asset made lazily a frame, from the frame after the first drawn one.
    madeAsset = drew && warmUp.Step(now);
    FrameSteps::For(realDelta).Run(scene, input, frame);
    ShowBackdrop();
    ShowCursor();
    drew = !hidden && drawable && draw;
    if (!drew) return;
    draw(width, height);
}

void WindowHost::Quit() {
    emscripten_cancel_main_loop();
}

long WindowHost::frame() const {
    return state_->frame;
}

const QualityLadder& WindowHost::quality() const {
    return state_->ladder;
}

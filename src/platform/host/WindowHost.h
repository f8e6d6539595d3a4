#pragma once
// Runs a scene in a window of its own with an OpenGL ES 3.0 context. One header for every host
// with a window; CMake builds the one for the target as `platform_window`: the desktop's GLFW
// window (DesktopWindowHost.cpp) or the page's canvas in the browser (WebWindowHost.cpp).
//
// A frame: the window's events (the mouse as touch 0, keys as fingers, minimising), then the real
// time since the last frame in FrameSteps (one step, or several short ones when drawing is slow),
// each the input source if any, Input::BeginFrame and the scene's Step; then `draw` into the
// window's framebuffer and the swap, which waits for the display's refresh. Screen follows the
// framebuffer's size in pixels. Hidden or minimised, the visibility listener hears false (and the
// sound card is held) until the window is shown again; meanwhile frames go on slowly without
// drawing. One window host at a time.
//
// Drawing quality follows the frame times: each drawn frame's real time feeds a QualityLadder,
// whose rung the draw callback reads through quality(). In the browser the rung's pixel ratio
// sizes the canvas (the page stretches it over its CSS size); the desktop draws at its
// framebuffer's size.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QualityLadder;
class Scene;

struct WindowOptions {
    std::string title = "Lanechase";
    // Portrait, like a phone; in the window system's units, made smaller to fit the screen.
    int width = 540;
    int height = 960;
    // A rung of QualityLadder::Rungs() to hold instead of following the frame times.
    std::optional<int> quality;
    // A replay's clock, on the desktop: when set, each frame runs one step of the time it gives
    // for that step's number, whatever the real time.
    std::function<float(long frame)> clock;
};

class WindowHost {
  public:
    // Opens the window, its context current; nullptr when that cannot be done (no display, no
    // OpenGL ES 3.0), with the reason in `error`.
    static std::unique_ptr<WindowHost> Open(Scene& scene, const WindowOptions& options,
                                            std::string& error);
    // Closes the window and its context: destroy what was made in the context first.
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Told when the game goes to the background (false) and comes back (true).
    void SetVisibilityListener(std::function<void(bool shown)> listener);
    // Told when the context was lost with every GL object in it (a browser may take a page's
    // WebGL context back); no frame is drawn until it is restored, empty, and the next draw
    // must make its objects again. A desktop context is never lost.
    void SetContextLostListener(std::function<void()> listener);
    // Called with the frame number before each step's input is read; while it is set, it has
    // the finger and the mouse is not heard.
    void SetInputSource(std::function<void(long frame)> source);

    // Frames until the window's close button, Escape with no way back shown, or Quit; `draw` gets
    // the framebuffer's width and height in pixels.
    void Run(const std::function<void(int width, int height)>& draw);
    void RunFrame(const std::function<void(int width, int height)>& draw);
    // Ends Run after the current frame.
    void Quit();

    // The number of the next frame of the game to run: steps, counted from 0.
    long frame() const;
    // The rung to draw the coming frame at.
    const QualityLadder& quality() const;

  private:
    struct State;
    explicit WindowHost(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Hands `message` to the page around the game: in a browser, to the page's
// Module.onGameMessage(text) when it set one; a desktop window has no page and drops it.
void TellPage(const std::string& message);

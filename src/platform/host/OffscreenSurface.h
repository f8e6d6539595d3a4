#pragma once
// An OpenGL ES 3.0 context that draws into an off-screen surface of a fixed size (an EGL
// pbuffer): screenshots and GL tests without a window. It uses the display when there is one
// (X11 or Wayland, Xvfb included) and, with Mesa, needs none at all. While it lives its context
// is current; destroy what was made in the context first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OffscreenSurface {
  public:
    // nullptr when no such context can be had, with the reason in `error`.
    static std::unique_ptr<OffscreenSurface> Create(int width, int height, std::string& error);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // What was drawn into framebuffer 0, RGBA with 8 bits a channel, rows from the top (as
    // image files keep them): width * height * 4 bytes.
    std::vector<uint8_t> ReadPixels() const;

  private:
    struct State;
    OffscreenSurface(std::unique_ptr<State> state, int width, int height);
    std::unique_ptr<State> state_;
    int width_;
    int height_;
};

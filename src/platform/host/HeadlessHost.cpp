/*
 * Plays a scene frame by frame without a window: due script events, then the input source, reach
 * Input before Input::BeginFrame and the scene's step. The frame counter decides which events are
 * due, and the longer runs only repeat RunFrame.
 */
#include "HeadlessHost.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"

HeadlessHost::HeadlessHost(Scene& scene, float frameTime) : scene_(scene), frameTime_(frameTime) {
    Input::Reset();
}

void HeadlessHost::SetScript(TouchScript script) {
    script_ = std::move(script);
    // The frame count runs on, so leading events for frames already past go out together in the
    // next frame.
    nextEvent_ = 0;
}

void HeadlessHost::SetInputSource(std::function<void(long)> source) {
    source_ = std::move(source);
}

void HeadlessHost::RunFrame() {
    // Events are taken in list order: one with a later frame holds back those listed after it.
    while (nextEvent_ < script_.events.size() && script_.events[nextEvent_].frame <= frame_) {
        const TouchScriptEvent& e = script_.events[nextEvent_++];
        switch (e.kind) {
            case TouchScriptEvent::Kind::Down:
                Input::Down(0, e.position);
                break;
            case TouchScriptEvent::Kind::Move:
                Input::MoveTo(0, e.position);
                break;
            case TouchScriptEvent::Kind::Up:
                Input::Up(0);
                break;
            case TouchScriptEvent::Kind::Hide:
            case TouchScriptEvent::Kind::Show:
                if (visibility_) visibility_(e.kind == TouchScriptEvent::Kind::Show);
                break;
        }
    }
    if (source_) source_(frame_);
    Input::BeginFrame();
    scene_.Step(frameTime_);
    ++frame_;
}

void HeadlessHost::Run(long frames) {
    for (long i = 0; i < frames; ++i) RunFrame();
}

// With `maxFrames` at 0, `done` is not asked and the answer is false.
bool HeadlessHost::RunUntil(const std::function<bool()>& done, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

void HeadlessHost::SetVisibilityListener(std::function<void(bool)> listener) {
    visibility_ = std::move(listener);
}

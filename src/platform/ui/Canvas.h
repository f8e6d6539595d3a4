#pragma once
// The root of the UI ("PlayerInterface"). Its world space is the screen: pixels, origin
// bottom-left, y up, like touch positions. The layout is made for a reference screen 1080 wide
// and 1920 high. The root covers the screen's safe area (the screen less `Screen::safeInsets`,
// or all of it when the insets leave nothing): its scale is the larger one at which the whole
// reference screen fits in it (width / 1080 on a screen of 9:16 or taller, height / 1920 on a
// wider one), so its own rect is at least 1080 × 1920 reference units, as the area's shape asks,
// and anchored elements stay clear of a notch or the system's bars. When the screen or its
// insets change the canvas follows at the next frame and every element keeps its anchored
// position.
#include "Rect.h"
#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"

class Canvas final : public Component {
  public:
    static constexpr float referenceWidth = 1080;
    static constexpr float referenceHeight = 1920;

    Canvas();

    void Awake() override;
    void OnDestroy() override;

    // The root's own rect, origin bottom-left, in reference units.
    Rect rect() const;
    // Screen pixels per reference unit.
    float scaleFactor() const;
    // The safe area the root covers, and the insets around it, in screen pixels.
    const Rect& area() const { return area_; }
    const ScreenInsets& insets() const { return insets_; }
    // Places the root on the screen; run by the event system at the start of every frame.
    void Refresh();

  private:
    // The safe area in screen pixels the layout was last placed for; a zero or negative screen
    // (a minimised window) keeps the last good one.
    Rect area_;
    ScreenInsets insets_;
};

#pragma once
// The size of the drawing surface in pixels, set by the host (the headless host keeps the
// portrait reference size unless told otherwise).
#include "EngineContext.h"

struct Screen {
    static inline int& width = Engine::Context().screen.width;
    static inline int& height = Engine::Context().screen.height;
    // The edges a notch, rounded corners or the system's bars cover, in pixels; the canvas
    // keeps its layout inside them.
    static inline ScreenInsets& safeInsets = Engine::Context().screen.safeInsets;
};

#pragma once
// The size of the drawing surface in pixels, set by the host (the headless host keeps the
// portrait reference size unless told otherwise).
struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
};

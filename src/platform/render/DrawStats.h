#pragma once
// What one frame cost the GPU driver: draw calls by pass, and what they drew. A renderer fills
// it afresh every frame, so a host or a benchmark can print or check it.
struct DrawStats {
    int drawCalls = 0;        // every pass together
    int shadowDrawCalls = 0;  // into the light's shadow map
    int sceneDrawCalls = 0;   // sky, meshes and 3D labels, for all cameras
    int uiDrawCalls = 0;      // the canvases
    int objects = 0;          // renderers drawn by the cameras, each instance counted
    int triangles = 0;        // every pass together
    bool operator==(const DrawStats&) const = default;
};

#pragma once
// How much a frame may cost to draw: what the quality ladder's rungs set and the renderer reads.
// The defaults are the best the renderer draws.
struct RenderQuality {
    // Drawn pixels per window unit (CSS pixel in the browser) at most: below the screen's own
    // ratio, the host draws fewer pixels and the display stretches them.
    float pixelRatio = 3;
    // Multisampling of the scene: 0 (none) or the samples a pixel.
    int samples = 4;
    // Texels a side of the light's square shadow map.
    int shadowMapSize = 2048;
    // How far from the first camera shadows are drawn, in world units.
    float shadowDistance = 45;
    // Four lookups of the shadow map a pixel, for softer edges; else one, which costs a quarter.
    bool softShadows = true;
    bool operator==(const RenderQuality&) const = default;
};

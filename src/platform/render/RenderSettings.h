#pragma once
// Scene-wide drawing settings the content sets up, held by the scene's RenderWorld: the sky and
// the fog. The sky is a material whose float "_Rotation" turns it about the vertical axis
// (degrees); none set means no sky.
#include "Material.h"
#include "platform/core/Color.h"

struct RenderSettings {
    enum class FogMode { Linear, Exponential };

    Material* skybox = nullptr;
    Color ambientLight{0.4f, 0.4f, 0.4f, 1};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;
    // What a host shows beside the view on a screen wider than the game (the page around its
    // portrait column): the sky overhead fading to the horizon, then to this colour at the
    // foot; clear, the horizon goes down to the foot.
    Color backdropColor{0, 0, 0, 0};

    // The sky's colour overhead; black without a sky.
    Color SkyColor() const { return skybox ? skybox->color : Color::black(); }
    // The sky's colour at the horizon: the fog, so that far pieces fade into the sky, or a paler
    // sky without fog.
    Color HorizonColor() const {
        if (fog) return fogColor;
        const Color sky = SkyColor();
        auto paler = [](float c) { return c + (1 - c) * 0.55f; };
        return {paler(sky.r), paler(sky.g), paler(sky.b), 1};
    }
    Color BackdropFoot() const { return backdropColor.a > 0 ? backdropColor : HorizonColor(); }
};

// The shared materials. Pieces that the game tints start white, so a tint shows as given; the
// others carry their own colour.
#include <array>
#include <string_view>

#include "Content.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"

namespace {
struct MaterialEntry {
    std::string_view path;
    Color color;
    bool transparent;
    float glossiness = 0;  // 0 matte to 1 a tight highlight
    float emission = 0;    // share of the colour that shines unlit
};

constexpr std::array<MaterialEntry, 20> Materials{{
    {"Materials/Road", Color32(236, 238, 244), false},
    {"Materials/FlipRoad", Color32(255, 214, 120), false},
    {"Materials/EndRoad", Color32(250, 250, 252), false},
    {"Materials/Tinted", Color::white(), false},
    {"Materials/Column", Color32(120, 124, 136), false},
    {"Materials/Frame", Color32(70, 72, 82), false},
    {"Materials/TransformGate", Color(1, 1, 1, 0.75f), true, 0.6f, 0.2f},
    {"Materials/GateArch", Color32(245, 245, 250), false},
    {"Materials/Character", Color::white(), false, 0.55f},
    {"Materials/Enemy", Color32(58, 44, 70), false, 0.3f},
    {"Materials/Afterimage", Color(1, 1, 1, 1), true},
    // A deep blue: a pale cyan is lost on the white road to a red-blind eye.
    {"Materials/Diamond", Color32(30, 140, 255), false, 0.9f, 0.35f},
    {"Materials/SpecialDiamond", Color32(255, 90, 200), false, 0.9f, 0.45f},
    {"Materials/SpeedUp", Color32(255, 222, 40), false, 0.4f, 0.5f},
    {"Materials/Swing", Color32(160, 164, 176), false, 0.7f},
    {"Materials/Debris", Color::white(), false},
    {"Materials/Wind", Color(1, 1, 1, 0.45f), true, 0, 0.6f},
    {"Materials/Finish", Color32(40, 40, 48), false},
    {"Materials/Stand", Color32(230, 226, 240), false},
    {"Materials/Sky", Color32(150, 200, 255), false},
}};
}  // namespace

void Content::RegisterMaterials() {
    for (const MaterialEntry& m : Materials) {
        Resources::RegisterAsset<Material>(std::string(m.path), [m] {
            std::string name(m.path.substr(m.path.find('/') + 1));
            auto material = std::make_shared<Material>(name, m.color, m.transparent);
            if (m.glossiness > 0) material->SetFloat("_Glossiness", m.glossiness);
            if (m.emission > 0) material->SetFloat("_Emission", m.emission);
            return material;
        });
    }
}

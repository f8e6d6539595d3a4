// The shared meshes of the course pieces, pickups and scenery. Pieces that stand in a cell of
// the course grid have their pivot at the bottom centre of the cell: level i spans heights i
// to i + 1.
#include <functional>

#include "Content.h"
#include "MeshBuilder.h"
#include "platform/core/Resources.h"

namespace {
void Register(const char* path, std::function<void(MeshBuilder&)> build) {
    std::string name(path);
    Resources::RegisterAsset<Mesh>(name, [name, build] {
        MeshBuilder b;
        build(b);
        return b.Finish(name.substr(name.find('/') + 1));
    });
}

Quaternion TurnZ(float degrees) {
    return Math::Euler(0, 0, degrees);
}
}  // namespace

void Content::RegisterMeshes() {
    Register("Meshes/Cube", [](MeshBuilder& b) { b.Box({0, 0.5f, 0}, {1, 1, 1}); });
    // Reaches up from 100 below to carry the piece standing on its top.
    Register("Meshes/Column1", [](MeshBuilder& b) { b.Prism({0, 0, 0}, 0.22f, 100, 6); });
    // The housing a gate's door slides out of, beyond the road's edge, on a post from below.
    Register("Meshes/Column2", [](MeshBuilder& b) {
        b.Box({0, 0.5f, -2.6f}, {1.0f, 1.15f, 4.2f});
        b.Box({0, -49.5f, -2.6f}, {0.5f, 99, 0.5f});
    });
    Register("Meshes/Cannon", [](MeshBuilder& b) {
        b.Box({0, 0.2f, 0}, {0.8f, 0.4f, 0.8f});
        b.Box({0, 0.55f, 0.15f}, {0.36f, 0.36f, 0.9f});
        b.Box({0, 0.55f, 0.6f}, {0.46f, 0.46f, 0.12f});
    });
    Register("Meshes/Missile", [](MeshBuilder& b) {
        b.Box({0, 0.55f, 0}, {0.26f, 0.26f, 0.5f});
        b.Box({0, 0.55f, 0.3f}, {0.16f, 0.16f, 0.12f});
    });
    // Shut, the door reaches from the road's edge 4 units across; open, it hides in its housing.
    Register("Meshes/GateDoor", [](MeshBuilder& b) { b.Box({0, 0.5f, -2.5f}, {0.8f, 0.9f, 4}); });
    Register("Meshes/PropellerBlades", [](MeshBuilder& b) {
        b.Box({0, 0, 0}, {6, 0.16f, 0.36f});
        b.Box({0, 0, 0}, {0.36f, 0.16f, 1.2f});
    });
    Register("Meshes/PropellerHub", [](MeshBuilder& b) { b.Prism({0, 0, 0}, 0.3f, 1, 8); });
    // Lowered, the spikes' tips are at road level; raising them by h shows h units of spikes.
    Register("Meshes/Spikes", [](MeshBuilder& b) {
        b.Box({0, -1.8f, 0}, {0.84f, 2.4f, 0.84f});
        for (float x : {-0.21f, 0.21f}) {
            for (float z : {-0.21f, 0.21f}) b.Pyramid({x, -0.6f, z}, 0.4f, 0.6f);
        }
    });
    Register("Meshes/SpikeFrame", [](MeshBuilder& b) {
        b.Box({0, 0.015f, -0.46f}, {1, 0.03f, 0.08f});
        b.Box({0, 0.015f, 0.46f}, {1, 0.03f, 0.08f});
        b.Box({-0.46f, 0.015f, 0}, {0.08f, 0.03f, 0.84f});
        b.Box({0.46f, 0.015f, 0}, {0.08f, 0.03f, 0.84f});
    });
    Register("Meshes/Gem", [](MeshBuilder& b) { b.Gem({0, 0, 0}, 0.28f, 0.6f); });
    Register("Meshes/SpecialGem", [](MeshBuilder& b) { b.Gem({0, 0, 0}, 0.36f, 0.76f); });
    // Two chevrons pointing up, facing the runner.
    Register("Meshes/SpeedUp", [](MeshBuilder& b) {
        for (float y : {0.35f, 0.65f}) {
            b.Box({-0.14f, y, 0}, {0.42f, 0.11f, 0.08f}, TurnZ(40));
            b.Box({0.14f, y, 0}, {0.42f, 0.11f, 0.08f}, TurnZ(-40));
        }
    });
    // A kicker from 10 to 4 units before the slope's pivot.
    Register("Meshes/Slope", [](MeshBuilder& b) { b.Wedge({0, 0, -7}, 12, 6, 1.2f); });
    // A rod hanging from the tip of a beam at level 2, with a handle at its foot.
    Register("Meshes/SwingBar", [](MeshBuilder& b) {
        b.Box({0, 2.6f, 0}, {0.12f, 0.8f, 0.12f});
        b.Box({0, 2.2f, 0}, {0.5f, 0.1f, 0.1f});
    });
    Register("Meshes/Wind", [](MeshBuilder& b) { b.Box({0, 0.6f, 0}, {0.06f, 1.2f, 0.06f}); });
    Register("Meshes/Debris", [](MeshBuilder& b) { b.Box({0, 0, 0}, {0.3f, 0.3f, 0.3f}); });
    Register("Meshes/TransformHalf", [](MeshBuilder& b) { b.Box({0, 1.8f, 0}, {6, 3.6f, 0.08f}); });
    Register("Meshes/Arch", [](MeshBuilder& b) {
        b.Box({-6.15f, 2, 0}, {0.3f, 4, 0.3f});
        b.Box({6.15f, 2, 0}, {0.3f, 4, 0.3f});
        b.Box({0, 3.85f, 0}, {12.6f, 0.3f, 0.3f});
    });
    Register("Meshes/Stand", [](MeshBuilder& b) { b.Prism({0, -0.3f, 0}, 1.1f, 0.3f, 16); });
}

/*
 * Reduces each body template to a few numbers measured from its root, then tests a course piece's
 * height against them. MeasureBodies builds every body in a scratch scene, merges its solid
 * player-layer colliders into one box and reads how far ahead its jump sensor reaches. MeetsHeight
 * works from those stored numbers alone, so it needs no body or scene.
 */
#include "autopilot/ShapeProfile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Data.h"
#include "objects/JumpTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "runners/RunnerTables.h"

bool ShapeProfile::MeetsHeight(const Bounds& piece, float margin, bool jumping) const {
    // The larger value wins, so a jump never lowers the bottom. With bottom 0 a jumping body
    // starts at 1.1, and at margin 0 a piece from 0 to 1 no longer meets it.
    const float from = jumps && jumping ? std::max(bottom, jumpClearance) : bottom;
    return piece.max.y > from - margin && piece.min.y < top + margin;
}

std::array<ShapeProfile, 7> ShapeProfile::MeasureBodies() {
    std::array<ShapeProfile, 7> profiles{};
    Scene scratch;
    for (size_t t = 0; t < profiles.size(); ++t) {
        const std::string path = "Bodies/" + std::string(Data::TransformNames[t]);
        GameObject* body = nullptr;
        {
            // Switched off before the scope ends, the copy never wakes: nothing of it joins
            // the scratch scene's physics or animation.
            Scene::BuildScope scope(scratch);
            body = &Instantiate(path);
            body->SetActive(false);
        }
        const Vector3 root = body->transform().position();
        bool found = false;
        Bounds extent;
        // `true` includes inactive objects; the body was switched off above.
        for (const Collider* collider : body->GetComponentsInChildren<Collider>(true)) {
            // The Tall body's "Feet" box is solid but on another layer, so it stays out of the
            // measured box.
            if (collider->isTrigger || collider->gameObject().layer != GameLayer::Player) continue;
            const Bounds b = collider->bounds();
            // The first collider seeds the box, so the default Bounds never counts towards it.
            if (!found) extent = b;
            extent.Encapsulate(b);
            found = true;
        }
        if (!found) Log::Fatal("\"" + path + "\" has no solid collider on the player layer");
        ShapeProfile& p = profiles[t];
        // The farthest side in x or z counts, so the width holds whichever way the body faces.
        p.halfWidth = std::max({std::abs(extent.min.x - root.x), std::abs(extent.max.x - root.x),
                                std::abs(extent.min.z - root.z), std::abs(extent.max.z - root.z)});
        p.bottom = extent.min.y - root.y;
        p.top = extent.max.y - root.y;
        if (const JumpTrigger* jump = body->GetComponentInChildren<JumpTrigger>(true)) {
            p.jumps = true;
            for (const Collider* sensor :
                 jump->gameObject().GetComponentsInChildren<Collider>(true)) {
                // The front edge counts: a sensor centred 0.8 ahead and 2.4 long reaches 0.8 + 1.2
                // = 2.
                p.jumpReach = std::max(p.jumpReach, sensor->bounds().max.z - root.z);
            }
        }
    }
    return profiles;
}

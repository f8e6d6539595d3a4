#include "PassStage.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Command.h"
#include "data/Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "run/GameContext.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
// How far past the edge of a clean pass a graze goes.
constexpr float grazeDepth = 0.02f;
// Frames for the body to see the blocks and narrow to them: one to size its sensor, one to meet.
constexpr long settleFrames = 3;

struct Stack {
    float lane;
    int below, above;
};
struct Passage {
    float lane;  // where the runner goes through
    std::vector<Stack> stacks;
};

// Each shape's own rows: an opening under a block at level 2 (Normal, LongHand), raised walls
// ending in a full stack (Short), a one-lane gap between full stacks (Tall, Thin, Winged, whose
// wings pass the tops of its two-level walls), a two-lane gap (Fat).
Passage PassageOf(int transformId) {
    const std::vector<Stack> slit{{-0.5f, 0, 2}, {1.5f, 0, 2}};
    switch (transformId) {
        case TransformId::Normal:
        case TransformId::LongHand:
            return {0.5f, {{-0.5f, 0, 2}, {0.5f, 2, 2}, {1.5f, 0, 2}}};
        case TransformId::Short:
            return {0.5f, {{-0.5f, 1, 2}, {0.5f, 1, 2}, {1.5f, 0, 2}}};
        case TransformId::Fat:
            return {0, {{-2.5f, 0, 2}, {-1.5f, 0, 2}, {1.5f, 0, 2}, {2.5f, 0, 2}}};
        default:
            return {0.5f, slit};
    }
}

bool Touches(const Collider& body, const std::vector<GameObject*>& blocks) {
    Bounds reach = body.bounds();
    reach.Expand(PhysicsWorld::contactOffset);
    return std::any_of(blocks.begin(), blocks.end(), [&](const GameObject* block) {
        return reach.Intersects(block->GetComponent<Collider>()->bounds());
    });
}
}  // namespace

PassStage PassStage::Parse(const std::string& text) {
    const size_t colon = text.find(':');
    const std::string shape = text.substr(0, colon);
    const std::string where = colon == std::string::npos ? "" : text.substr(colon + 1);
    const auto named = std::find(Data::TransformNames.begin(), Data::TransformNames.end(), shape);
    if (named == Data::TransformNames.end() || (where != "edge" && where != "graze"))
        throw UsageError{
            "--pass takes SHAPE:edge or SHAPE:graze, SHAPE one of Normal, Short, "
            "Tall, Thin, Fat, LongHand, Winged; not '" +
            text + "'"};
    return {static_cast<int>(named - Data::TransformNames.begin()), where == "graze"};
}

void PassStage::Stage(HeadlessHost& host, Scene& scene, long frames) const {
    // The scene starts up in its first frames.
    host.Run(settleFrames);
    Player& player = GameContext::Of(scene).Get<Player>();
    player.transformId = transformId;
    player.TransformBody();
    PhysicsWorld& physics = scene.System<PhysicsWorld>();
    physics.IgnoreLayerCollision(GameLayer::Player, GameLayer::Obstacle);
    physics.IgnoreLayerCollision(GameLayer::Enemy, GameLayer::Obstacle);

    const Passage passage = PassageOf(transformId);
    const Vector3 start = player.transform().position();
    // Grey, apart from every shape's colour, so the still tells block from body at a glance.
    const Color tint(0.78f, 0.78f, 0.78f);
    std::vector<GameObject*> blocks;
    for (const Stack& stack : passage.stacks) {
        for (int level = stack.below; level <= stack.above; ++level) {
            GameObject& block = Instantiate("Obstacles/Wall");
            block.transform().SetPosition(
                Vector3(stack.lane, start.y + static_cast<float>(level), start.z));
            block.GetComponent<MeshRenderer>()->material().color = tint;
            blocks.push_back(&block);
        }
    }
    // The widest clean offset to the right, to a thousandth.
    const Collider& capsule = *player.bodyCollider;
    const auto placeAt = [&](float offset) {
        const float x = passage.lane + offset;
        player.transform().SetPosition(Vector3(x, start.y, start.z));
        player.xTarget = x;
    };
    float clear = 0, touching = 1.5f;
    while (touching - clear > 0.001f) {
        const float mid = (clear + touching) / 2;
        placeAt(mid);
        (Touches(capsule, blocks) ? touching : clear) = mid;
    }
    placeAt(graze ? clear + grazeDepth : clear);
    host.Run(std::max(frames, settleFrames));

    const Bounds body = capsule.bounds();
    const Vector3 look((body.min.x + body.max.x) / 2, (body.min.y + body.max.y) / 2, start.z + 1);
    if (GameObject* camera = scene.Find("CameraContainer/MainCamera")) {
        camera->transform().SetPosition(Vector3(passage.lane, look.y + 1.6f, start.z - 4.5f));
        camera->transform().SetRotation(Math::LookRotation(look - camera->transform().position()));
    }
    if (GameObject* screens = scene.Find("PlayerInterface")) screens->SetActive(false);
}

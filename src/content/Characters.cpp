// The nine characters in each of the seven shapes, and the enemy: low-poly figures of boxes,
// rigidly skinned to their shape's skeleton. A character keeps its features (ears, antennae,
// a helmet...) in every shape, scaled to the shape's head and torso. Each model is a mesh asset
// and a template at the same path, "Models/" + character + shape (the enemy: "Models/Enemy").
#include <algorithm>
#include <cmath>
#include <string>

#include "Content.h"
#include "MeshBuilder.h"
#include "Skeleton.h"
#include "data/Data.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "runners/RunnerTables.h"

namespace {
enum class Character { Slime, Box, Puppet, Alien, Astronaut, Robot, Cat, Frog, Monkey };

class FigureBuilder {
  public:
    explicit FigureBuilder(const Skeleton& skeleton) : skeleton_(skeleton) {}

    // Later boxes are placed in the named bone's rest frame and follow that bone.
    FigureBuilder& On(const char* bone) {
        const int index = skeleton_.Find(bone);
        mesh_.Place(skeleton_.RestMatrix(index), index);
        return *this;
    }
    FigureBuilder& Box(const Vector3& centre, const Vector3& size,
                       const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
        mesh_.Box(centre, size, rotation);
        return *this;
    }
    FigureBuilder& Ball(const Vector3& centre, const Vector3& radii) {
        mesh_.Ball(centre, radii);
        return *this;
    }
    FigureBuilder& Pyramid(const Vector3& base, float side, float height) {
        mesh_.Pyramid(base, side, height);
        return *this;
    }
    std::shared_ptr<Mesh> Finish(const std::string& name) const {
        return mesh_.Finish(name, skeleton_.BindPoses());
    }

  private:
    const Skeleton& skeleton_;
    MeshBuilder mesh_;
};

// Trunk, limbs and wings, shared by every figure; soft characters and the Fat shape get a round
// trunk, and the puppet wooden balls at its joints.
void AddFrame(FigureBuilder& f, Character c, bool fat, const Skeleton::Proportions& p,
              const Vector3& head) {
    const Vector3 trunk(0, p.torso.y * 0.5f, 0);
    if (fat || c == Character::Slime) {
        f.On("Body.M").Ball(trunk, p.torso * Vector3(0.62f, 0.58f, 0.66f));
    } else if (c == Character::Box) {
        const float side = std::max(p.torso.x, p.torso.y * 0.8f);
        f.On("Body.M").Box(trunk, Vector3(side, p.torso.y, std::max(p.torso.z, side * 0.8f)));
    } else {
        f.On("Body.M").Box(trunk, p.torso);
    }
    const Vector3 face(0, head.y * 0.5f, 0);
    switch (c) {
        case Character::Slime:
        case Character::Alien:
        case Character::Astronaut:
        case Character::Frog:
        case Character::Monkey:
        case Character::Puppet:
            f.On("Head.M").Ball(face, head * 0.56f);
            break;
        default:
            f.On("Head.M").Box(face, head);
            break;
    }
    const Vector3 upperArm(p.armThickness, p.upperArm, p.armThickness);
    const Vector3 lowerArm(p.armThickness * 0.9f, p.lowerArm, p.armThickness * 0.9f);
    const Vector3 upperLeg(p.legThickness, p.upperLeg, p.legThickness);
    const Vector3 lowerLeg(p.legThickness * 0.9f, p.lowerLeg, p.legThickness * 0.9f);
    const bool jointed = c == Character::Puppet;
    for (const char* side : {"L", "R"}) {
        const std::string s(side);
        f.On(("UpperArm." + s).c_str())
            .Box({0, -p.upperArm * 0.5f, 0}, upperArm * (jointed ? 0.7f : 1.0f));
        if (jointed) f.Ball({0, 0, 0}, Vector3(p.armThickness * 0.75f));
        f.On(("LowerArm." + s).c_str())
            .Box({0, -p.lowerArm * 0.5f, 0}, lowerArm * (jointed ? 0.7f : 1.0f));
        if (jointed) f.Ball({0, 0, 0}, Vector3(p.armThickness * 0.65f));
        f.On(("UpperLeg." + s).c_str())
            .Box({0, -p.upperLeg * 0.5f, 0}, upperLeg * (jointed ? 0.7f : 1.0f));
        if (jointed) f.Ball({0, 0, 0}, Vector3(p.legThickness * 0.7f));
        f.On(("LowerLeg." + s).c_str())
            .Box({0, -p.lowerLeg * 0.5f, 0.03f}, lowerLeg * (jointed ? 0.7f : 1.0f));
        if (jointed) f.Ball({0, 0, 0}, Vector3(p.legThickness * 0.6f));
        // A foot pointing forward, so the legs read as legs from the side; a flyer points its
        // toes back, so that its legs, trailing in flight, never dip below its collider.
        const float toe = p.wingSpan > 0 ? -0.35f : 0.35f;
        f.Box({0, -p.lowerLeg + p.legThickness * 0.2f, p.legThickness * toe},
              Vector3(p.legThickness, p.legThickness * 0.4f, p.legThickness * 1.6f));
    }
    if (p.wingSpan > 0) {
        // Feathered: three blades a side, longest at the top, fanned back.
        const float half = p.wingSpan * 0.5f;
        for (int i = 0; i < 3; ++i) {
            const float length = half * (1.0f - 0.22f * static_cast<float>(i));
            const float drop = -0.09f * static_cast<float>(i);
            const float depth = p.torso.z * 0.45f;
            f.On("Wing.L").Box(
                {-length * 0.5f, drop, -0.05f - depth * 0.3f * static_cast<float>(i)},
                {length, 0.05f, depth}, Math::Euler(0, 0, -8.0f * static_cast<float>(i)));
            f.On("Wing.R").Box({length * 0.5f, drop, -0.05f - depth * 0.3f * static_cast<float>(i)},
                               {length, 0.05f, depth},
                               Math::Euler(0, 0, 8.0f * static_cast<float>(i)));
        }
    }
}

// The character's own head size, from the shape's.
Vector3 HeadOf(Character c, const Vector3& head) {
    switch (c) {
        case Character::Slime:
            return head * Vector3(1.25f, 0.8f, 1.2f);
        case Character::Box:
            return Vector3(head.x * 1.2f);
        case Character::Astronaut:
            return head * 1.3f;
        case Character::Alien:
            return head * Vector3(1.5f, 1.35f, 1.35f);
        case Character::Monkey:
            return head * 1.1f;
        case Character::Frog:
            return head * Vector3(1.3f, 0.75f, 1.1f);
        default:
            return head;
    }
}

// What tells the character apart, on its head and body. `h` is its head size.
void AddFeatures(FigureBuilder& f, Character c, const Skeleton::Proportions& p, const Vector3& h) {
    const float front = h.z * 0.5f;
    switch (c) {
        case Character::Slime:  // a drop on top, two round eyes and a blob's skirt
            f.On("Head.M").Pyramid({0, h.y * 0.9f, 0}, h.x * 0.45f, h.y * 0.55f);
            for (float x : {-0.22f, 0.22f})
                f.Ball({h.x * x, h.y * 0.6f, front * 0.95f},
                       Vector3(h.x * 0.1f, h.y * 0.13f, 0.04f));
            f.On("Body.M").Ball({0, p.torso.y * 0.15f, 0}, p.torso * Vector3(0.75f, 0.3f, 0.75f));
            break;
        case Character::Box:  // a box head with a lid flap and a square mouth
            f.On("Head.M").Box({0, h.y * 0.3f, front}, Vector3(h.x * 0.5f, h.y * 0.12f, 0.05f));
            f.Box({0, h.y + 0.02f, -h.z * 0.45f}, Vector3(h.x, 0.03f, h.z * 0.35f),
                  Math::Euler(-35, 0, 0));
            break;
        case Character::Puppet:  // a tall hat and a long nose
            f.On("Head.M").Box({0, h.y + h.y * 0.05f, 0}, h * Vector3(1.2f, 0.08f, 1.2f));
            f.Box({0, h.y * 1.35f, 0}, h * Vector3(0.7f, 0.6f, 0.7f));
            f.Box({0, h.y * 0.45f, front + h.z * 0.2f},
                  Vector3(h.x * 0.12f, h.x * 0.12f, h.z * 0.5f));
            break;
        case Character::Alien:  // two antennae with balls and big almond eyes
            f.On("Head.M");
            for (float x : {-0.25f, 0.25f}) {
                f.Box({h.x * x, h.y * 1.15f, 0}, Vector3(0.04f, h.y * 0.5f, 0.04f));
                f.Ball({h.x * x, h.y * 1.45f, 0}, Vector3(h.x * 0.1f));
                f.Ball({h.x * x * 1.1f, h.y * 0.5f, front * 0.92f},
                       Vector3(h.x * 0.14f, h.y * 0.1f, 0.05f));
            }
            break;
        case Character::Astronaut:  // a visor and a backpack
            f.On("Head.M").Box({0, h.y * 0.55f, front * 0.95f},
                               Vector3(h.x * 0.7f, h.y * 0.4f, 0.06f));
            f.On("Body.M").Box({0, p.torso.y * 0.55f, -p.torso.z * 0.6f},
                               p.torso * Vector3(0.7f, 0.7f, 0.35f));
            break;
        case Character::Robot:  // an antenna with a tip, bolts on both sides and a grille
            f.On("Head.M").Box({0, h.y * 1.2f, 0}, Vector3(0.05f, h.y * 0.4f, 0.05f));
            f.Ball({0, h.y * 1.45f, 0}, Vector3(h.x * 0.1f));
            f.Box({-h.x * 0.55f, h.y * 0.5f, 0}, Vector3(h.x * 0.12f, h.y * 0.2f, h.z * 0.2f));
            f.Box({h.x * 0.55f, h.y * 0.5f, 0}, Vector3(h.x * 0.12f, h.y * 0.2f, h.z * 0.2f));
            f.Box({0, h.y * 0.25f, front}, Vector3(h.x * 0.6f, h.y * 0.15f, 0.04f));
            f.On("Body.M").Box({0, p.torso.y * 0.6f, p.torso.z * 0.5f},
                               p.torso * Vector3(0.5f, 0.3f, 0.1f));
            break;
        case Character::Cat:  // pointed ears, a muzzle and a tail
            f.On("Head.M").Pyramid({-h.x * 0.3f, h.y, 0}, h.x * 0.3f, h.y * 0.5f);
            f.Pyramid({h.x * 0.3f, h.y, 0}, h.x * 0.3f, h.y * 0.5f);
            f.Box({0, h.y * 0.3f, front}, Vector3(h.x * 0.4f, h.y * 0.22f, 0.08f));
            f.On("Body.M").Box({0, p.torso.y * 0.25f, -p.torso.z * 0.5f - 0.2f},
                               Vector3(0.07f, 0.07f, 0.45f), Math::Euler(-30, 0, 0));
            f.Box({0, p.torso.y * 0.25f + 0.28f, -p.torso.z * 0.5f - 0.42f},
                  Vector3(0.07f, 0.3f, 0.07f), Math::Euler(20, 0, 0));
            break;
        case Character::Frog:  // eyes bulging on top and a wide mouth
            f.On("Head.M");
            for (float x : {-0.3f, 0.3f})
                f.Ball({h.x * x, h.y * 1.0f, h.z * 0.15f}, Vector3(h.x * 0.17f));
            f.Box({0, h.y * 0.3f, front * 0.9f}, Vector3(h.x * 0.85f, 0.03f, 0.06f));
            break;
        case Character::Monkey:  // round ears on the sides, a muzzle and a curled tail
            f.On("Head.M").Ball({-h.x * 0.6f, h.y * 0.6f, 0},
                                Vector3(h.x * 0.2f, h.y * 0.2f, 0.05f));
            f.Ball({h.x * 0.6f, h.y * 0.6f, 0}, Vector3(h.x * 0.2f, h.y * 0.2f, 0.05f));
            f.Ball({0, h.y * 0.3f, front * 0.85f}, Vector3(h.x * 0.3f, h.y * 0.2f, h.z * 0.2f));
            f.On("Body.M").Box({0, p.torso.y * 0.2f, -p.torso.z * 0.5f - 0.2f},
                               Vector3(0.07f, 0.07f, 0.4f));
            f.Box({0, p.torso.y * 0.2f + 0.2f, -p.torso.z * 0.5f - 0.4f},
                  Vector3(0.07f, 0.4f, 0.07f));
            break;
    }
}

std::shared_ptr<Mesh> CharacterMesh(Character c, int transformId, const std::string& name) {
    const Skeleton& skeleton = Skeleton::ForShape(transformId);
    const Skeleton::Proportions& p = skeleton.proportions();
    const Vector3 head = HeadOf(c, p.head);
    FigureBuilder f(skeleton);
    AddFrame(f, c, transformId == TransformId::Fat, p, head);
    AddFeatures(f, c, p, head);
    return f.Finish(name);
}

std::shared_ptr<Mesh> EnemyMesh() {
    const Skeleton& skeleton = Skeleton::Enemy();
    const Skeleton::Proportions& p = skeleton.proportions();
    FigureBuilder f(skeleton);
    AddFrame(f, Character::Robot, false, p, p.head);
    const Vector3 h = p.head;
    // Long horns over a heavy brow, a jaw of teeth, hulking shoulders, claws and a ridge down
    // the back: it should look like trouble from far off.
    f.On("Head.M")
        .Pyramid({-h.x * 0.35f, h.y * 0.95f, 0}, 0.16f, 0.5f)
        .Pyramid({h.x * 0.35f, h.y * 0.95f, 0}, 0.16f, 0.5f)
        .Box({0, h.y * 0.72f, h.z * 0.5f}, Vector3(h.x * 1.05f, h.y * 0.14f, 0.12f));
    f.Box({0, h.y * 0.12f, h.z * 0.5f}, Vector3(h.x * 0.8f, h.y * 0.24f, 0.1f));
    for (float x : {-0.25f, -0.08f, 0.08f, 0.25f})
        f.Pyramid({h.x * x, h.y * 0.24f, h.z * 0.57f}, 0.06f, -0.12f);
    for (const char* side : {"L", "R"}) {
        const std::string s(side);
        f.On(("UpperArm." + s).c_str()).Ball({0, 0, 0}, Vector3(p.armThickness * 1.3f));
        f.Pyramid({0, p.armThickness * 0.9f, 0}, 0.1f, 0.25f);
        f.On(("LowerArm." + s).c_str());
        for (float x : {-0.35f, 0.0f, 0.35f})
            f.Pyramid({p.armThickness * x, -p.lowerArm, p.armThickness * 0.2f}, 0.06f, -0.22f);
    }
    f.On("Body.M");
    for (float y : {0.25f, 0.5f, 0.75f, 0.95f})
        f.Box({0, p.torso.y * y, -p.torso.z * 0.55f}, Vector3(0.12f, 0.16f, 0.16f));
    return f.Finish("Enemy");
}

}  // namespace

void Content::RegisterCharacters() {
    for (size_t c = 0; c < Data::CharacterNames.size(); ++c) {
        for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
            const std::string name =
                std::string(Data::CharacterNames[c]) + std::string(Data::TransformNames[t]);
            const std::string path = "Models/" + name;
            const auto character = static_cast<Character>(c);
            const int transformId = static_cast<int>(t);
            Resources::RegisterAsset<Mesh>(
                path, [=] { return CharacterMesh(character, transformId, name); });
            Resources::RegisterTemplate(path, [=](Scene& scene) -> GameObject& {
                GameObject& root = scene.CreateObject(name);
                Skeleton::ForShape(transformId).BuildFigure(root, path, "Materials/Character");
                return root;
            });
        }
    }
    Resources::RegisterAsset<Mesh>("Models/Enemy", [] { return EnemyMesh(); });
    Resources::RegisterTemplate("Models/Enemy", [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Enemy");
        Skeleton::Enemy().BuildFigure(root, "Models/Enemy", "Materials/Enemy");
        return root;
    });
}

// The nine characters in each of the seven shapes, and the enemy: low-poly figures of boxes,
// rigidly skinned to their shape's skeleton. A character keeps its features (ears, antennae,
// a helmet...) in every shape, scaled to the shape's head and torso. Each model is a mesh asset
// and a template at the same path, "Models/" + character + shape (the enemy: "Models/Enemy").
#include <cmath>
#include <string>

#include "Content.h"
#include "MeshBuilder.h"
#include "Skeleton.h"
#include "data/Data.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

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

// Trunk, limbs and wings, shared by every figure.
void AddFrame(FigureBuilder& f, const Skeleton::Proportions& p, const Vector3& head) {
    f.On("Body.M").Box({0, p.torso.y * 0.5f, 0}, p.torso);
    f.On("Head.M").Box({0, head.y * 0.5f, 0}, head);
    const Vector3 upperArm(p.armThickness, p.upperArm, p.armThickness);
    const Vector3 lowerArm(p.armThickness * 0.9f, p.lowerArm, p.armThickness * 0.9f);
    const Vector3 upperLeg(p.legThickness, p.upperLeg, p.legThickness);
    const Vector3 lowerLeg(p.legThickness * 0.9f, p.lowerLeg, p.legThickness * 0.9f);
    for (const char* side : {"L", "R"}) {
        const std::string s(side);
        f.On(("UpperArm." + s).c_str()).Box({0, -p.upperArm * 0.5f, 0}, upperArm);
        f.On(("LowerArm." + s).c_str()).Box({0, -p.lowerArm * 0.5f, 0}, lowerArm);
        f.On(("UpperLeg." + s).c_str()).Box({0, -p.upperLeg * 0.5f, 0}, upperLeg);
        f.On(("LowerLeg." + s).c_str()).Box({0, -p.lowerLeg * 0.5f, 0.03f}, lowerLeg);
    }
    if (p.wingSpan > 0) {
        const float half = p.wingSpan * 0.5f;
        f.On("Wing.L").Box({-half * 0.5f, 0, -0.05f}, {half, 0.05f, p.torso.z * 0.9f});
        f.On("Wing.R").Box({half * 0.5f, 0, -0.05f}, {half, 0.05f, p.torso.z * 0.9f});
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
            return head * 1.2f;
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
        case Character::Slime:  // a drop on top and two round eyes
            f.On("Head.M").Box({0, h.y, 0}, h * Vector3(0.5f, 0.3f, 0.5f));
            f.Box({-h.x * 0.22f, h.y * 0.6f, front}, Vector3(h.x * 0.18f, h.y * 0.22f, 0.05f));
            f.Box({h.x * 0.22f, h.y * 0.6f, front}, Vector3(h.x * 0.18f, h.y * 0.22f, 0.05f));
            break;
        case Character::Box:  // a box head with a square mouth
            f.On("Head.M").Box({0, h.y * 0.3f, front}, Vector3(h.x * 0.5f, h.y * 0.12f, 0.05f));
            break;
        case Character::Puppet:  // a tall hat and a long nose
            f.On("Head.M").Box({0, h.y + h.y * 0.1f, 0}, h * Vector3(1.2f, 0.1f, 1.2f));
            f.Box({0, h.y * 1.4f, 0}, h * Vector3(0.7f, 0.6f, 0.7f));
            f.Box({0, h.y * 0.45f, front + h.z * 0.2f},
                  Vector3(h.x * 0.12f, h.x * 0.12f, h.z * 0.4f));
            break;
        case Character::Alien:  // two antennae with balls
            f.On("Head.M");
            for (float x : {-0.25f, 0.25f}) {
                f.Box({h.x * x, h.y * 1.25f, 0}, Vector3(0.04f, h.y * 0.5f, 0.04f));
                f.Box({h.x * x, h.y * 1.55f, 0}, Vector3(h.x * 0.16f));
            }
            break;
        case Character::Astronaut:  // a visor and a backpack
            f.On("Head.M").Box({0, h.y * 0.55f, front}, Vector3(h.x * 0.7f, h.y * 0.4f, 0.05f));
            f.On("Body.M").Box({0, p.torso.y * 0.55f, -p.torso.z * 0.6f},
                               p.torso * Vector3(0.7f, 0.7f, 0.35f));
            break;
        case Character::Robot:  // an antenna and bolts on both sides
            f.On("Head.M").Box({0, h.y * 1.2f, 0}, Vector3(0.05f, h.y * 0.4f, 0.05f));
            f.Box({-h.x * 0.55f, h.y * 0.5f, 0}, Vector3(h.x * 0.12f, h.y * 0.2f, h.z * 0.2f));
            f.Box({h.x * 0.55f, h.y * 0.5f, 0}, Vector3(h.x * 0.12f, h.y * 0.2f, h.z * 0.2f));
            break;
        case Character::Cat:  // pointed ears and a tail
            f.On("Head.M").Pyramid({-h.x * 0.3f, h.y, 0}, h.x * 0.3f, h.y * 0.4f);
            f.Pyramid({h.x * 0.3f, h.y, 0}, h.x * 0.3f, h.y * 0.4f);
            f.On("Body.M").Box({0, p.torso.y * 0.25f, -p.torso.z * 0.5f - 0.2f},
                               Vector3(0.07f, 0.07f, 0.45f), Math::Euler(-30, 0, 0));
            break;
        case Character::Frog:  // eyes bulging on top
            f.On("Head.M");
            for (float x : {-0.3f, 0.3f}) f.Box({h.x * x, h.y, h.z * 0.2f}, Vector3(h.x * 0.26f));
            break;
        case Character::Monkey:  // round ears on the sides and a curled tail
            f.On("Head.M").Box({-h.x * 0.6f, h.y * 0.55f, 0},
                               Vector3(h.x * 0.22f, h.y * 0.35f, 0.08f));
            f.Box({h.x * 0.6f, h.y * 0.55f, 0}, Vector3(h.x * 0.22f, h.y * 0.35f, 0.08f));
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
    AddFrame(f, p, head);
    AddFeatures(f, c, p, head);
    return f.Finish(name);
}

std::shared_ptr<Mesh> EnemyMesh() {
    const Skeleton& skeleton = Skeleton::Enemy();
    const Skeleton::Proportions& p = skeleton.proportions();
    FigureBuilder f(skeleton);
    AddFrame(f, p, p.head);
    const Vector3 h = p.head;
    // Horns, a jaw of teeth and a ridge down the back.
    f.On("Head.M")
        .Pyramid({-h.x * 0.35f, h.y, 0}, 0.14f, 0.35f)
        .Pyramid({h.x * 0.35f, h.y, 0}, 0.14f, 0.35f);
    for (float x : {-0.25f, -0.08f, 0.08f, 0.25f})
        f.Box({h.x * x, h.y * 0.15f, h.z * 0.52f}, Vector3(0.06f, 0.1f, 0.05f));
    f.On("Body.M");
    for (float y : {0.25f, 0.5f, 0.75f})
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

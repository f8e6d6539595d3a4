#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "motion/Afterimage.h"
#include "motion/AfterimageEffect.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// The shape of a bone tree: each bone lists its children.
struct Bones {
    std::vector<Bones> children;
};

const Bones skeleton{{Bones{{Bones{}, Bones{}}}, Bones{{Bones{}}}}};

// Builds `shape` below `parent`, each bone with a pose of its own drawn from `seed`.
void Grow(Transform& parent, const Bones& shape, float seed, const std::string& prefix) {
    for (size_t i = 0; i < shape.children.size(); ++i) {
        GameObject& bone = GameObject::Create(prefix + std::to_string(i));
        bone.transform().SetParent(&parent, false);
        float s = seed + static_cast<float>(i) * 7;
        bone.transform().localPosition = Vector3(s, 0.5f * s, -s);
        bone.transform().localRotation = Math::Euler(s, 2 * s, 3 * s);
        bone.transform().localScale = Vector3(1 + 0.01f * s);
        Grow(bone.transform(), shape.children[i], s + 1, prefix + std::to_string(i) + ".");
    }
}

GameObject& Armed(const std::string& name, const Bones& shape, float seed,
                  const std::string& prefix) {
    GameObject& root = GameObject::Create(name);
    GameObject& armature = GameObject::Create("Armature");
    armature.transform().SetParent(&root.transform(), false);
    armature.transform().localPosition = Vector3(0, 0.1f * seed, 0);
    Grow(armature.transform(), shape, seed, prefix);
    return root;
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool operator==(const Pose&) const = default;
};

// Local poses of every bone below `t` (itself included), by index path.
void Poses(const Transform& t, const std::string& path, std::map<std::string, Pose>& out) {
    out[path] = {t.localPosition, t.localRotation, t.localScale};
    for (int i = 0; i < t.childCount(); ++i)
        Poses(*t.GetChild(i), path + "/" + std::to_string(i), out);
}

std::map<std::string, Pose> Poses(const GameObject& o) {
    std::map<std::string, Pose> out;
    Poses(*o.transform().Find("Armature"), "", out);
    return out;
}

// A runner named "Enemy" below a moved parent, and the copy template registered for it. Each
// copy is listed with the frame it was made in.
struct EnemyWorld {
    Mesh meshA, meshB;
    Material bodyMaterial{"Body", Color(0.9f, 0.1f, 0.2f, 0.8f)};
    Material ghostMaterial{"Ghost", Color(1, 1, 1, 1), true};
    std::vector<std::pair<long, Ref<GameObject>>> copies;

    Scene scene;
    HeadlessHost host{scene};
    GameObject* body = nullptr;
    SkinnedMeshRenderer* bodyRenderer = nullptr;
    AfterimageEffect* effect = nullptr;

    EnemyWorld() {
        Resources::RegisterTemplate("Effects/EnemyAfterimage", [this](Scene&) -> GameObject& {
            GameObject& copy = Armed("EnemyAfterimage", skeleton, 100, "Ghost");
            copy.AddComponent<Afterimage>();
            GameObject& model = GameObject::Create("Model");
            model.transform().SetParent(&copy.transform(), false);
            model.AddComponent<SkinnedMeshRenderer>().sharedMaterials = {&ghostMaterial};
            copies.emplace_back(Time::frameCount, Ref<GameObject>(copy));
            return copy;
        });
        GameObject& runner = GameObject::Create("Runner");
        runner.transform().localPosition = Vector3(0, 0, 40);
        runner.transform().localRotation = Math::Euler(0, 180, 0);
        runner.transform().localScale = Vector3(2);
        body = &Armed("Enemy", skeleton, 1, "Bone");
        body->transform().SetParent(&runner.transform(), false);
        body->transform().localPosition = Vector3(1.5f, 0.25f, 3);
        body->transform().localRotation = Math::Euler(0, 20, 0);
        body->transform().localScale = Vector3(1.2f);
        GameObject& model = GameObject::Create("Model");
        model.transform().SetParent(&body->transform(), false);
        bodyRenderer = &model.AddComponent<SkinnedMeshRenderer>();
        bodyRenderer->sharedMesh = &meshA;
        bodyRenderer->sharedMaterials = {&bodyMaterial};
        effect = &body->AddComponent<AfterimageEffect>();
    }
    EnemyWorld(const EnemyWorld&) = delete;
    EnemyWorld& operator=(const EnemyWorld&) = delete;

    std::vector<long> CopyFrames() const {
        std::vector<long> frames;
        for (const auto& [frame, copy] : copies) frames.push_back(frame);
        return frames;
    }
};

Vector4 Components(const Quaternion& q) {
    return Vector4(q.x, q.y, q.z, q.w);
}

TEST(AfterimageTest, CopiesPlacementMeshColourAndPoseOnceAndKeepsThem) {
    EnemyWorld w;
    w.effect->time = 0.01f;
    w.host.RunFrame();
    ASSERT_EQ(w.copies.size(), 1u);
    GameObject& copy = *w.copies[0].second;
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_LT(glm::distance(copy.transform().position(), w.body->transform().position()), 1e-5f);
    EXPECT_LT(glm::distance(Components(copy.transform().rotation()),
                            Components(w.body->transform().rotation())),
              1e-5f);
    EXPECT_EQ(copy.transform().localScale, w.body->transform().localScale);
    auto* copyRenderer = copy.GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_EQ(copyRenderer->sharedMesh, &w.meshA);
    EXPECT_EQ(copyRenderer->material().color, w.bodyMaterial.color);
    EXPECT_EQ(w.ghostMaterial.color, Color(1, 1, 1, 1)) << "the template's material is shared";
    const auto poseThen = Poses(*w.body);
    EXPECT_EQ(Poses(copy), poseThen);

    // The body moves on, changes shape and colour; the copy stays as it was made.
    w.body->transform().Find("Armature")->GetChild(0)->localRotation = Math::Euler(45, 0, 0);
    w.body->transform().Find("Armature")->GetChild(1)->GetChild(0)->localPosition = Vector3(9);
    w.bodyRenderer->sharedMesh = &w.meshB;
    w.bodyRenderer->material().color = Color(0, 1, 0, 1);
    w.host.RunFrame();
    EXPECT_EQ(w.copies.size(), 1u);
    EXPECT_EQ(Poses(copy), poseThen);
    EXPECT_EQ(copyRenderer->sharedMesh, &w.meshA);
    Color now = copyRenderer->material().color;
    EXPECT_EQ(Color(now.r, now.g, now.b, 0.8f), w.bodyMaterial.color);
}

// The copy's fade starts on its first frame step, the frame after it was made: alpha 4 x the time
// left, from just under 1 down by a fifteenth a frame. Fifteen sixtieths leave a hair of the
// quarter second, so the copy goes in its sixteenth frame step.
TEST(AfterimageTest, FadesOverAQuarterSecondThenGoes) {
    EnemyWorld w;
    w.effect->time = 0.01f;
    w.host.RunFrame();
    ASSERT_EQ(w.copies.size(), 1u);
    Ref<GameObject> copy = w.copies[0].second;
    auto* renderer = copy->GetComponentInChildren<SkinnedMeshRenderer>();
    for (int step = 1; step <= 15; ++step) {
        w.host.RunFrame();
        ASSERT_TRUE(copy) << "gone after step " << step;
        Color c = renderer->material().color;
        EXPECT_NEAR(c.a, 1 - step / 15.0f, 1e-5f) << "step " << step;
        EXPECT_EQ(Color(c.r, c.g, c.b, 0.8f), w.bodyMaterial.color);
    }
    w.host.RunFrame();
    EXPECT_FALSE(copy);
}

struct Schedule {
    const char* name;
    std::vector<std::pair<long, float>> writes;  // before frame n (from 1), time = value
    std::vector<long> copyFrames;
};

// A copy every three frames (0.05 s at 60 frames a second) while the time lasts, the first at
// once; a time of 0 stops them at once; written again later, the interval goes on where it
// stopped. Every copy goes sixteen frames after it was made.
TEST(AfterimageTest, CopiesEveryTwentiethOfASecondWhileTheTimeLasts) {
    const Schedule schedules[] = {
        {"ForAboutPointFourSeconds", {{1, 0.4f}}, {1, 4, 7, 10, 13, 16, 19, 22}},
        {"StoppedAndWrittenAgain",
         {{1, 0.4f}, {6, 0}, {30, 0.4f}},
         {1, 4, 31, 34, 37, 40, 43, 46, 49, 52}},
        {"NeverSwitchedOn", {}, {}},
    };
    for (const Schedule& s : schedules) {
        SCOPED_TRACE(s.name);
        EnemyWorld w;
        std::map<long, long> goneAt;
        for (long frame = 1; frame <= 90; ++frame) {
            for (const auto& [at, value] : s.writes) {
                if (at == frame) w.effect->time = value;
            }
            w.host.RunFrame();
            for (const auto& [made, copy] : w.copies) {
                if (!copy && !goneAt.count(made)) goneAt[made] = frame;
            }
        }
        EXPECT_EQ(w.CopyFrames(), s.copyFrames);
        for (long made : s.copyFrames)
            EXPECT_EQ(goneAt[made], made + 16) << "copy of frame " << made;
    }
}

struct TreeCase {
    const char* name;
    Bones body;
    Bones copy;
};

// Children pair by index whatever their names; where one tree has a child the other lacks, the
// child is left alone.
TEST(ApplyTransformTest, CopiesLocalPosesByIndexAndLeavesUnpairedBonesAlone) {
    const TreeCase cases[] = {
        {"SameShape", skeleton, skeleton},
        {"CopyHasMore", skeleton,
         Bones{{Bones{{Bones{}, Bones{}, Bones{}}}, Bones{{Bones{}}}, Bones{}}}},
        {"BodyHasMore", Bones{{Bones{{Bones{}, Bones{}, Bones{}}}, Bones{{Bones{}}}, Bones{}}},
         skeleton},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& body = Armed("Body", c.body, 1, "Bone");
        GameObject& copy = Armed("Copy", c.copy, 100, "Ghost");
        const auto bodyPoses = Poses(body);
        const auto copyPoses = Poses(copy);
        AfterimageEffect::ApplyTransform(copy.transform().Find("Armature")->gameObject(),
                                         body.transform().Find("Armature")->gameObject());
        const auto result = Poses(copy);
        EXPECT_EQ(result.size(), copyPoses.size());
        for (const auto& [path, pose] : result) {
            auto partner = bodyPoses.find(path);
            const Pose& expected =
                partner != bodyPoses.end() ? partner->second : copyPoses.at(path);
            EXPECT_EQ(pose, expected) << "bone " << path;
        }
    }
}

}  // namespace

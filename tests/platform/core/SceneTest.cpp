#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
std::vector<std::string> calls;

struct Probe : Component {
    std::string tag;
    std::function<void(Probe&)> onUpdate;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void Start() override { calls.push_back(tag + ".Start@" + std::to_string(Time::frameCount)); }
    void Update() override {
        calls.push_back(tag + ".Update@" + std::to_string(Time::frameCount));
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        calls.push_back(tag + ".Late@" + std::to_string(Time::frameCount));
    }
    void OnDestroy() override { calls.push_back(tag + ".Destroy"); }
};

struct SceneTest : ::testing::Test {
    void SetUp() override { calls.clear(); }
};
}  // namespace

TEST_F(SceneTest, AwakeAtCreationStartBeforeFirstUpdateThenUpdateAndLateInOrder) {
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<Probe>("a");
    GameObject& b = scene.CreateObject("B");
    b.AddComponent<Probe>("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start@1", "b.Start@1", "a.Update@1", "b.Update@1",
                                               "a.Late@1", "b.Late@1"}));
}

TEST_F(SceneTest, TemplatesWakeWholeTreeAndCopiesMadeDuringUpdateStartNextFrame) {
    Resources::RegisterTemplate("Things/Pair", [](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("Pair");
        root.AddComponent<Probe>("root");
        GameObject& child = s.CreateObject("Child");
        child.transform().SetParent(&root.transform());
        child.AddComponent<Probe>("child");
        // Awake must not have run yet: the tree is still being built.
        EXPECT_TRUE(calls.empty());
        return root;
    });
    Scene scene;
    GameObject& spawner = scene.CreateObject("Spawner");
    bool spawned = false;
    spawner.AddComponent<Probe>("spawner").onUpdate = [&](Probe&) {
        if (spawned) return;
        spawned = true;
        calls.clear();
        Instantiate("Things/Pair");
        EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "child.Awake"}));
        calls.clear();
    };
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.Late@1"}));
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Start@2", "child.Start@2", "spawner.Update@2",
                                               "root.Update@2", "child.Update@2", "spawner.Late@2",
                                               "root.Late@2", "child.Late@2"}));
}

TEST_F(SceneTest, InactiveObjectsWakeWhenFirstActivatedAndSkipSteps) {
    Scene scene;
    GameObject& parent = scene.CreateObject("P");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("C");
    child.transform().SetParent(&parent.transform());
    Probe& p = child.AddComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    scene.Step(1 / 60.f);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake"}));
    p.enabled = false;
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_TRUE(calls.empty());
    p.enabled = true;
    scene.Step(1 / 60.f);
    EXPECT_EQ(calls.front(), "c.Start@3");
}

TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameWithChildrenAndRefsAnswer) {
    Scene scene;
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Probe>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    GameObject& killer = scene.CreateObject("K");
    killer.AddComponent<Probe>("k").onUpdate = [&](Probe&) {
        if (Time::frameCount != 1) return;
        Destroy(parent);
        EXPECT_TRUE(parentRef);  // still there until the frame ends
    };
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(calls.back(), "c.Destroy");
    // A marked object lives out its frame.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.Late@1"), 1);
    // A fresh object may reuse the slot; the old Ref must still answer that its target is gone.
    scene.CreateObject("New");
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(scene.Find("P"), nullptr);
}

TEST_F(SceneTest, TimeScaleAndClamp) {
    Scene scene;
    scene.Step(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 1.0f);
    Time::timeScale = 0.5f;
    scene.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::time, 1.0f / 3.0f + 0.05f);
}

TEST_F(SceneTest, ComponentLookupsOnBelowAndAbove) {
    struct Other : Component {};
    Scene scene;
    GameObject& root = scene.CreateObject("R");
    GameObject& mid = scene.CreateObject("M");
    GameObject& leaf = scene.CreateObject("L");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    Probe& top = root.AddComponent<Probe>("top");
    Other& deep = leaf.AddComponent<Other>();
    Probe& low = leaf.AddComponent<Probe>("low");
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &top);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &deep);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &low);
    EXPECT_EQ(mid.GetComponentInParent<Probe>(), &top);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &deep);
    EXPECT_EQ(deep.GetComponent<Probe>(), &low);
}

TEST_F(SceneTest, ASystemMadeDuringAPhaseJoinsWithoutBreakingTheWalk) {
    struct Late : SceneSystem {
        int physics = 0;
        explicit Late(Scene&) {}
        void OnPhysics(float) override { ++physics; }
    };
    struct Maker : SceneSystem {
        Scene& scene;
        explicit Maker(Scene& s) : scene(s) {}
        void OnPhysics(float) override { scene.System<Late>(); }
    };
    struct Filler : SceneSystem {
        explicit Filler(Scene&) {}
    };
    Scene scene;
    scene.System<Maker>();
    scene.System<Filler>();
    scene.Step(1 / 60.f);
    ASSERT_NE(scene.FindSystem<Late>(), nullptr);
    EXPECT_EQ(scene.FindSystem<Late>()->physics, 1);
    scene.Step(1 / 60.f);
    EXPECT_EQ(scene.FindSystem<Late>()->physics, 2);
}

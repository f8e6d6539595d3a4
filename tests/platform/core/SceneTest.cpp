/*
 * Steps scenes frame by frame and compares the order of the callbacks with an expected list. Probe
 * components and logging systems append a short text to the shared calls vector when the engine
 * calls them; a test clears it, steps, and reads back who ran and when. The fixture empties it
 * before each test, so nothing carries over. The tests go from waking, destruction, time and
 * lookups to update order, the places of systems in a frame, and lists with holes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
std::vector<std::string> calls;

struct Probe : Component {
    std::string tag;
    // Optional hook, run after the update has been logged, so whatever it causes appears in the
    // list after that entry.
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
    // The frame count rises before the components are called, so the first step logs frame 1. Both
    // starts come before the first update, and both updates before the first late update.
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
    // The hook runs in each frame, but the copy is to be made only in the first; otherwise the
    // second frame's list would hold another pair.
    bool spawned = false;
    spawner.AddComponent<Probe>("spawner").onUpdate = [&](Probe&) {
        if (spawned) return;
        spawned = true;
        calls.clear();
        Instantiate("Things/Pair");
        // The whole tree is awake by the time Instantiate returns, the root before its child.
        EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "child.Awake"}));
        // Cleared again so that the check after the step sees only what the rest of this frame
        // adds.
        calls.clear();
    };
    calls.clear();
    scene.Step(1 / 60.f);
    // The copy is awake but not started, so it gets no late update in the frame that made it.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.Late@1"}));
    calls.clear();
    scene.Step(1 / 60.f);
    // The copy's starts come before the spawner's update, though the spawner is older: starting is
    // a pass of its own over the scene.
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
    // The child is not switched off itself; its inactive parent is enough to hold back Awake.
    Probe& p = child.AddComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    scene.Step(1 / 60.f);
    EXPECT_TRUE(calls.empty());
    // Activating the parent wakes the child at once, without waiting for a step.
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake"}));
    // Awake has run but Start has not. A disabled component gets neither Start nor Update, so
    // frame 2 stays silent.
    p.enabled = false;
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_TRUE(calls.empty());
    p.enabled = true;
    scene.Step(1 / 60.f);
    // Two frames have passed, so the delayed Start carries the number of the first frame in which
    // the component is both active and enabled.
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
        // The parent is a plain reference that dangles once frame 1 has ended, so the hook must
        // not use it in a later frame.
        if (Time::frameCount != 1) return;
        Destroy(parent);
        EXPECT_TRUE(parentRef);  // still there until the frame ends
    };
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Only the killer is left: the child went with its parent, though Destroy named only the
    // parent.
    EXPECT_EQ(scene.objectCount(), 1u);
    // OnDestroy is the last call of the frame, after the late updates.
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
    // A long step is cut to a third of a second for deltaTime, while the real-time clock takes the
    // full second.
    scene.Step(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 1.0f);
    Time::timeScale = 0.5f;
    scene.Step(0.1f);
    // The scale applies to deltaTime only: 0.1 times 0.5 gives 0.05, and the unscaled value stays
    // 0.1.
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    // Game time adds up the clamped and scaled deltas, so it holds 1/3 + 0.05 and not the 1.1
    // seconds passed in.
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
    // The search begins with the object itself, so the root's own probe wins over the one on the
    // leaf.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &top);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &deep);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &low);
    // The middle object has no probe, so the search climbs on to the root.
    EXPECT_EQ(mid.GetComponentInParent<Probe>(), &top);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);
    mid.SetActive(false);
    // Switching off the middle object hides the leaf below it from the default search; passing
    // true includes inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &deep);
    // Asked on a component, the lookup covers the object that component sits on.
    EXPECT_EQ(deep.GetComponent<Probe>(), &low);
}

// Lookups by a base class find every class made from it, and only those, with the pointer of
// the class asked for; a class whose Component part is not its first base moves the pointer.
TEST_F(SceneTest, ComponentLookupsByBaseClass) {
    struct Base : Component {};
    struct Left : Base {};
    struct Right : Base {};
    struct Unrelated : Component {};
    // Has a virtual table and data of its own, so as the first base of Mixed it pushes the
    // Component part away from the start of the object.
    struct Extra {
        virtual ~Extra() = default;
        int padding = 0;
    };
    struct Mixed : Extra, Right {};
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    b.transform().SetParent(&a.transform());
    Unrelated& unrelated = a.AddComponent<Unrelated>();
    Left& left = a.AddComponent<Left>();
    Mixed& mixed = b.AddComponent<Mixed>();
    // Asked in an order that meets each class first as a class it is not, then as one it is.
    const struct {
        // Both pointers are kept as Component*, so a lookup that returned an unadjusted address
        // for Mixed would compare unequal.
        Component* found;
        Component* wanted;
    } cases[] = {
        {a.GetComponent<Right>(), nullptr},
        {b.GetComponent<Left>(), nullptr},
        {b.GetComponent<Unrelated>(), nullptr},
        {a.GetComponent<Unrelated>(), &unrelated},
        {a.GetComponent<Base>(), &left},
        {b.GetComponent<Base>(), static_cast<Base*>(&mixed)},
        {b.GetComponent<Right>(), static_cast<Right*>(&mixed)},
        {a.GetComponentInChildren<Right>(), static_cast<Right*>(&mixed)},
        {b.GetComponentInParent<Left>(), &left},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].found, cases[i].wanted) << "case " << i;
    }
    EXPECT_EQ(b.GetComponent<Mixed>(), &mixed);
    // Compared as void* because typed pointers would be converted to a common base first and then
    // come out equal. The difference proves that Mixed really has the offset the cases above rely
    // on.
    EXPECT_NE(static_cast<void*>(b.GetComponent<Mixed>()),
              static_cast<void*>(static_cast<Component*>(&mixed)));
    // The object's own match comes first, then the one from its child.
    EXPECT_EQ(a.GetComponentsInChildren<Base>(),
              (std::vector<Base*>{&left, static_cast<Base*>(&mixed)}));
}

// A class with one step of its own, or one it takes from a base class, gets each step it has;
// a class without any sits beside them unheard.
TEST_F(SceneTest, EachStepRunsWhereverTheClassGotIt) {
    struct OnlyStart : Component {
        void Start() override { calls.push_back("start"); }
    };
    struct OnlyUpdate : Component {
        void Update() override { calls.push_back("update"); }
    };
    struct OnlyLate : Component {
        void LateUpdate() override { calls.push_back("late"); }
    };
    // Declares no step itself; it has Update only through its base, which a check of the class's
    // own members would miss.
    struct Inherited : OnlyUpdate {};
    struct Quiet : Component {};
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<Quiet>();
    a.AddComponent<OnlyLate>();
    a.AddComponent<Inherited>();
    a.AddComponent<OnlyStart>();
    a.AddComponent<OnlyUpdate>();
    scene.Step(1 / 60.f);
    // The components were added with the late one first, so this order comes from the phases. The
    // two updates are from Inherited and OnlyUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "late"}));
}

// Runs before and after the default components, whatever their creation order.
struct Early : Probe {
    // Compared before creation order: a component with -1 runs ahead of plain probes that were
    // added earlier.
    static constexpr int updateOrder = -1;
    using Probe::Probe;
};
struct Late : Probe {
    static constexpr int updateOrder = 1;
    using Probe::Probe;
};

TEST_F(SceneTest, ComponentsRunByTheirClassUpdateOrderThenByCreation) {
    Scene scene;
    GameObject& object = scene.CreateObject("O");
    object.AddComponent<Late>("z");
    Probe& b = object.AddComponent<Probe>("b");
    object.AddComponent<Early>("a");
    object.AddComponent<Probe>("c");
    object.AddComponent<Early>("a2");
    // Awake keeps creation order: it runs as each component is added.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"z.Awake", "b.Awake", "a.Awake", "c.Awake", "a2.Awake"}));
    b.onUpdate = [&](Probe&) {
        // Added while the updates are at b, past the place where order -1 belongs. The walk must
        // neither call it in this frame nor slip, which would repeat b or skip c.
        if (Time::frameCount == 1) object.AddComponent<Early>("new");
    };
    calls.clear();
    scene.Step(1 / 60.f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start@1", "a2.Start@1", "b.Start@1", "c.Start@1",
                                        "z.Start@1", "a.Update@1", "a2.Update@1", "b.Update@1",
                                        "new.Awake", "c.Update@1", "z.Update@1", "a.Late@1",
                                        "a2.Late@1", "b.Late@1", "c.Late@1", "z.Late@1"}))
        << "one made in Update wakes at once and starts in the next frame";
    calls.clear();
    scene.Step(1 / 60.f);
    // The new component shares order -1 with a and a2 but was created later, so it runs after them
    // and before b, although b is older.
    EXPECT_EQ(calls, (std::vector<std::string>{"new.Start@2", "a.Update@2", "a2.Update@2",
                                               "new.Update@2", "b.Update@2", "c.Update@2",
                                               "z.Update@2", "a.Late@2", "a2.Late@2", "new.Late@2",
                                               "b.Late@2", "c.Late@2", "z.Late@2"}));
}

const char* PlaceName(SystemOrder place) {
    switch (place) {
        case SystemOrder::Events:
            return "Events";
        case SystemOrder::Physics:
            return "Physics";
        case SystemOrder::Audio:
            return "Audio";
        case SystemOrder::Animation:
            return "Animation";
        case SystemOrder::Render:
            return "Render";
        case SystemOrder::Game:
            return "Game";
    }
    // Reached only by a value that is none of the enumerators, since each case returns.
    return "?";
}

// A system that logs its phases as "phase.Place".
struct PhaseLog : SceneSystem {
    // Points at the text without copying it. PlaceName returns string literals, which live as long
    // as the program.
    const char* place;
    // Optional hook, run after the physics phase has been logged, so a test can make another
    // system while that phase is being walked.
    std::function<void()> onPhysics;
    explicit PhaseLog(const char* p) : place(p) {}
    void Log(const char* phase) const { calls.push_back(std::string(phase) + "." + place); }
    void OnInput() override { Log("input"); }
    void OnPhysics(float) override {
        Log("physics");
        if (onPhysics) onPhysics();
    }
    void OnAnimate(float) override { Log("animate"); }
    void OnEndOfFrame() override { Log("end"); }
};

// The order is a static member, fixed for a whole class, so each place needs a class of its own.
template <SystemOrder Place>
struct PlacedLog : PhaseLog {
    static constexpr SystemOrder order = Place;
    explicit PlacedLog(Scene&) : PhaseLog(PlaceName(Place)) {}
};

// The order in which systems are expected to run within a phase. The tests build their expected
// lists from this array, so it has to follow the frame's order and not the order of creation.
constexpr SystemOrder Places[] = {SystemOrder::Events,    SystemOrder::Physics, SystemOrder::Audio,
                                  SystemOrder::Animation, SystemOrder::Render,  SystemOrder::Game};

// A template argument must be known at compile time, so the switch turns a place chosen at run
// time into the matching class.
PhaseLog& Make(Scene& scene, SystemOrder place) {
    switch (place) {
        case SystemOrder::Events:
            return scene.System<PlacedLog<SystemOrder::Events>>();
        case SystemOrder::Physics:
            return scene.System<PlacedLog<SystemOrder::Physics>>();
        case SystemOrder::Audio:
            return scene.System<PlacedLog<SystemOrder::Audio>>();
        case SystemOrder::Animation:
            return scene.System<PlacedLog<SystemOrder::Animation>>();
        case SystemOrder::Render:
            return scene.System<PlacedLog<SystemOrder::Render>>();
        case SystemOrder::Game:
            return scene.System<PlacedLog<SystemOrder::Game>>();
    }
    // There is no system to return a reference to for a value outside the enumerators, so this
    // throws.
    throw std::logic_error("no such place");
}

// One creation order to try; the name becomes the suffix of the test's name.
struct MadeInOrder {
    const char* name;
    std::vector<SystemOrder> made;
};

// Derives from SceneTest so that the calls list is also cleared before each parameter's run.
class SystemOrderTest : public SceneTest, public ::testing::WithParamInterface<MadeInOrder> {};

TEST_P(SystemOrderTest, PhasesRunInTheFramesOrderAndSystemsInTheirPlaceWhicheverCameFirst) {
    Scene scene;
    // Only the order of creation differs between the parameters. The expected list below never
    // looks at it, so the same frame must come out for each of them.
    for (SystemOrder place : GetParam().made) Make(scene, place);
    GameObject& object = scene.CreateObject("O");
    Probe& probe = object.AddComponent<Probe>("c");
    // The lambda is called at once and captures nothing: its closure dies at the end of this
    // statement, while the coroutine goes on into the next frame. The calls vector is a global, so
    // the body can still reach it.
    probe.StartSequence([]() -> Sequence {
        co_await NextFrame();
        calls.push_back("sequence");
    }());
    // Marked before the step, yet the object still starts, updates and resumes its sequence in
    // this frame, because destruction waits for the frame's end.
    Destroy(object);
    // Drops the Awake entry, which belongs to the set-up and not to the frame.
    calls.clear();
    scene.Step(1 / 60.f);

    std::vector<std::string> expected;
    auto phase = [&](const std::string& name) {
        // Adds one entry for each place, such as input.Events, input.Physics and so on up to
        // input.Game.
        for (SystemOrder place : Places) expected.push_back(name + "." + PlaceName(place));
    };
    phase("input");
    phase("physics");
    // Components start and update between the physics and animate phases, and a waiting sequence
    // resumes after the updates.
    expected.insert(expected.end(), {"c.Start@1", "c.Update@1", "sequence"});
    phase("animate");
    expected.push_back("c.Late@1");
    phase("end");
    // Destroyed objects go after the last system has ended its frame, so a system can still find
    // them in OnEndOfFrame.
    expected.push_back("c.Destroy");
    EXPECT_EQ(calls, expected);
}

// The last argument builds each test's name from the case, so the names must be unique and made of
// characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    CreationOrders, SystemOrderTest,
    ::testing::Values(MadeInOrder{"InTheirOrder", {std::begin(Places), std::end(Places)}},
                      MadeInOrder{"Reversed", {std::rbegin(Places), std::rend(Places)}},
                      // As a scene whose first sound plays before its first collider wakes.
                      MadeInOrder{
                          "AudioBeforePhysics",
                          {SystemOrder::Game, SystemOrder::Audio, SystemOrder::Render,
                           SystemOrder::Events, SystemOrder::Animation, SystemOrder::Physics}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MadeInAPhase {
    const char* name;
    SystemOrder maker;
    SystemOrder made;
    // Whether the system made in the maker's physics phase runs its own in the same frame.
    bool joinsAtOnce;
};

class MadeInAPhaseTest : public SceneTest, public ::testing::WithParamInterface<MadeInAPhase> {};

TEST_P(MadeInAPhaseTest, ASystemMadeDuringAPhaseTakesItsPlaceWithoutBreakingTheWalk) {
    const MadeInAPhase& c = GetParam();
    Scene scene;
    // A bystander after both: a walk that slipped would run it twice or not at all.
    Make(scene, SystemOrder::Game);
    // The hook runs in both frames. The second expected list holds the made system once, so the
    // repeated request must return the existing one.
    Make(scene, c.maker).onPhysics = [&] { Make(scene, c.made); };
    auto physicsPhase = [] {
        std::vector<std::string> phase;
        for (const std::string& call : calls) {
            // The prefix is eight characters long, so physics.Audio becomes Audio.
            if (call.starts_with("physics.")) phase.push_back(call.substr(8));
        }
        // Emptied on each reading, so the next one sees only the frame stepped after it.
        calls.clear();
        return phase;
    };
    const std::string maker = PlaceName(c.maker), made = PlaceName(c.made);

    scene.Step(1 / 60.f);
    std::vector<std::string> first{maker};
    // A system made by Physics in the place of Audio is still ahead of the walk and joins in; one
    // made by Audio in the place of Physics is already behind it and has to wait.
    if (c.joinsAtOnce) first.push_back(made);
    first.push_back("Game");
    EXPECT_EQ(physicsPhase(), first);

    scene.Step(1 / 60.f);
    std::vector<std::string> second{maker, made};
    // By the second frame both stand in their places. With Audio as the maker of Physics, the pair
    // is swapped to Physics, Audio, and Game follows.
    if (c.maker > c.made) std::swap(second[0], second[1]);
    second.push_back("Game");
    EXPECT_EQ(physicsPhase(), second);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MadeInAPhaseTest,
    ::testing::Values(
        // A first sound in a contact report: the new audio system plays on in the same phase.
        MadeInAPhase{"AfterTheRunningOne", SystemOrder::Physics, SystemOrder::Audio, true},
        MadeInAPhase{"BeforeTheRunningOne", SystemOrder::Audio, SystemOrder::Physics, false},
        MadeInAPhase{"FirstOfAll", SystemOrder::Animation, SystemOrder::Events, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Freed components leave holes in the scene's lists, closed once they are half a list: through
// both, the rest keep their order, and each later destruction takes the one it names.
TEST_F(SceneTest, ComponentsLeftByDestructionRunInCreationOrderWhetherOrNotTheHolesAreClosed) {
    Scene scene;
    // Indexed by number: entry n is object n, so make must be called with consecutive numbers. An
    // entry dangles once its object is freed, so the table below names each number for destruction
    // only once.
    std::vector<GameObject*> objects;
    auto make = [&](int n) {
        GameObject& o = scene.CreateObject("O" + std::to_string(n));
        o.AddComponent<Probe>("p" + std::to_string(n));
        objects.push_back(&o);
    };
    for (int n = 0; n < 10; ++n) make(n);
    // Each frame: who is destroyed after it, who is made after it, and who updates in it.
    struct Frame {
        std::vector<int> destroyed, made, updated;
    };
    // Ten entries lose 3, then 0 and 9, which leaves three holes. Number 10 makes eleven entries,
    // and the next four destructions raise the holes to seven of eleven, so the list is closed.
    // Destroying 7 afterwards checks that a component which moved is still found at its new
    // position.
    const Frame frames[] = {
        {{3}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{0, 9}, {10}, {0, 1, 2, 4, 5, 6, 7, 8, 9}},
        {{1, 2, 4, 5}, {}, {1, 2, 4, 5, 6, 7, 8, 10}},  // more than half are holes: closed
        {{7}, {11}, {6, 7, 8, 10}},
        {{}, {}, {6, 8, 10, 11}},
    };
    for (const Frame& f : frames) {
        calls.clear();
        // Destroy only marks the object, so it still updates in the step that follows; that is why
        // 3 appears in the first row's updates.
        for (int n : f.destroyed) scene.Destroy(*objects[static_cast<size_t>(n)]);
        scene.Step(1 / 60.f);
        std::vector<std::string> updated;
        for (const std::string& call : calls) {
            // Keeps the tag of each update entry, such as p6 from p6.Update@3, and passes over
            // starts, late updates and destructions.
            if (call.find(".Update@") != std::string::npos)
                updated.push_back(call.substr(0, call.find('.')));
        }
        std::vector<std::string> expected;
        for (int n : f.updated) expected.push_back("p" + std::to_string(n));
        EXPECT_EQ(updated, expected) << "frame " << Time::frameCount;
        // Made after this frame's check, so a new number first shows up in the next row.
        for (int n : f.made) make(n);
    }
}

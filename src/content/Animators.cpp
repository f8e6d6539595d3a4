// The animation controllers: "Animators/Player" + each shape name, and "Animators/Enemy". Their
// states follow the integer "Status": for the runner 0 idle, 1 run (the Winged body flies),
// 2 strike, 3 final attack, 4 the shape's special move; for the enemy 0 run, 1 attack,
// 2 struck. "Attack" and "Win" are also played by name. Clips turn the bones only; the bones'
// positions stay where the skeleton puts them, and "Armature" itself is never keyed, so the
// Winged body's flight motion can move it.
#include <memory>
#include <string>
#include <vector>

#include "Content.h"
#include "data/Data.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Resources.h"

namespace {
using Clip = std::shared_ptr<const AnimationClip>;

// Keys of one bone's Euler angles spread evenly over `length` seconds.
struct Track {
    const char* bone;  // path below "Armature"
    // One entry is a fixed pose, and an empty list adds no keys. The count alone sets the spacing,
    // so an extra angle shifts the times of those between first and last.
    std::vector<Vector3> angles;
};

// Bones without a track get no keys from the clip. For a looping clip the first and last angles of
// a track should be the same pose, or the bone jumps when the clip starts over.
Clip MakeClip(const char* name, bool loop, float length, std::initializer_list<Track> tracks) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    for (const Track& t : tracks) {
        const std::string path = std::string("Armature/") + t.bone;
        const size_t n = t.angles.size();
        for (size_t i = 0; i < n; ++i) {
            // A single key sits at 0, which also avoids dividing by n - 1 = 0. Five keys over 0.5
            // seconds fall at 0, 0.125, 0.25, 0.375 and 0.5.
            const float time =
                n == 1 ? 0 : length * static_cast<float>(i) / static_cast<float>(n - 1);
            clip->AddRotationKey(path, time, Math::Euler(t.angles[i]));
        }
    }
    return clip;
}

// Each path spells out the whole chain of bones from "Body.M" down, since MakeClip puts only
// "Armature/" before it. Limbs and wings hang below the hips, so turning the hips carries them
// along.
constexpr const char* Hips = "Body.M";
constexpr const char* ArmL = "Body.M/UpperArm.L";
constexpr const char* ArmR = "Body.M/UpperArm.R";
constexpr const char* ForearmL = "Body.M/UpperArm.L/LowerArm.L";
constexpr const char* ForearmR = "Body.M/UpperArm.R/LowerArm.R";
constexpr const char* LegL = "Body.M/UpperLeg.L";
constexpr const char* LegR = "Body.M/UpperLeg.R";
constexpr const char* ShinL = "Body.M/UpperLeg.L/LowerLeg.L";
constexpr const char* ShinR = "Body.M/UpperLeg.R/LowerLeg.R";
constexpr const char* WingL = "Body.M/Wing.L";
constexpr const char* WingR = "Body.M/Wing.R";

// Positive x swings a limb back, negative forward; negative z lifts the left arm sideways, positive
// the right one.
Clip Idle() {
    return MakeClip("Idle", true, 1.2f,
                    {{Hips, {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
                     {ArmL, {{0, 0, -6}, {0, 0, -10}, {0, 0, -6}}},
                     {ArmR, {{0, 0, 6}, {0, 0, 10}, {0, 0, 6}}}});
}

Clip Run(float stride) {
    const float a = 35 * stride;
    // Left and right are half a cycle apart, and each arm swings against the leg on its own side.
    // The shin tracks are shifted by two keys in the same way, so a change to one side needs the
    // matching change on the other.
    return MakeClip("Run", true, 0.5f,
                    {{Hips, {{8, 0, 0}}},
                     {LegL, {{-a, 0, 0}, {0, 0, 0}, {a, 0, 0}, {0, 0, 0}, {-a, 0, 0}}},
                     {LegR, {{a, 0, 0}, {0, 0, 0}, {-a, 0, 0}, {0, 0, 0}, {a, 0, 0}}},
                     {ShinL, {{10, 0, 0}, {10, 0, 0}, {50, 0, 0}, {30, 0, 0}, {10, 0, 0}}},
                     {ShinR, {{50, 0, 0}, {30, 0, 0}, {10, 0, 0}, {10, 0, 0}, {50, 0, 0}}},
                     {ArmL, {{a, 0, 0}, {0, 0, 0}, {-a, 0, 0}, {0, 0, 0}, {a, 0, 0}}},
                     {ArmR, {{-a, 0, 0}, {0, 0, 0}, {a, 0, 0}, {0, 0, 0}, {-a, 0, 0}}},
                     {ForearmL, {{-30, 0, 0}}},
                     {ForearmR, {{-30, 0, 0}}}});
}

Clip Fly() {
    // The wings mirror each other, so opposite signs beat them together: both up at 0, down at 0.2
    // and up again at 0.4 seconds.
    return MakeClip("Fly", true, 0.4f,
                    {{Hips, {{15, 0, 0}}},
                     {WingL, {{0, 0, -30}, {0, 0, 30}, {0, 0, -30}}},
                     {WingR, {{0, 0, 30}, {0, 0, -30}, {0, 0, 30}}},
                     {LegL, {{40, 0, 0}}},
                     {LegR, {{40, 0, 0}}},
                     {ArmL, {{20, 0, 0}}},
                     {ArmR, {{20, 0, 0}}}});
}

Clip Attack() {
    // The right arm winds up to -150 at 0.2 seconds, nearly overhead, then sweeps down and past
    // the body to 30 behind it at 0.4. The hips lean back and then forward with it.
    return MakeClip("Attack", false, 0.4f,
                    {{Hips, {{0, 0, 0}, {-10, 0, 0}, {15, 0, 0}}},
                     {ArmR, {{0, 0, 0}, {-150, 0, 0}, {30, 0, 0}}},
                     {ArmL, {{0, 0, 0}, {-60, 0, 0}, {20, 0, 0}}}});
}

Clip Strike() {
    // Two keys and no loop: the clip moves straight from rest into its end pose.
    return MakeClip("Strike", false, 0.25f,
                    {{Hips, {{0, 0, 0}, {-10, 0, 0}}},
                     {ArmL, {{0, 0, 0}, {-120, 0, 0}}},
                     {ArmR, {{0, 0, 0}, {-120, 0, 0}}}});
}

Clip FinalAttack() {
    return MakeClip("FinalAttack", false, 0.5f,
                    {{Hips, {{0, 0, 0}, {20, 0, 0}}},
                     {ArmL, {{0, 0, 0}, {-90, 0, 0}}},
                     {ArmR, {{0, 0, 0}, {-90, 0, 0}}},
                     {LegL, {{0, 0, 0}, {-60, 0, 0}}}});
}

// Its middle pose, arms high, is what the gate figures hold.
Clip Win() {
    return MakeClip("Win", true, 1.0f,
                    {{Hips, {{0, 0, 0}, {-5, 0, 0}, {0, 0, 0}}},
                     {ArmL, {{0, 0, -150}, {0, 0, -170}, {0, 0, -150}}},
                     {ArmR, {{0, 0, 150}, {0, 0, 170}, {0, 0, 150}}}});
}

Clip Roll() {
    // 0 and 360 degrees are the same orientation, so the keys between them are what make the body
    // turn. Steps of 120 stay below half a turn, past which the shorter way round would run
    // backwards.
    return MakeClip("Roll", true, 0.4f,
                    {{Hips, {{0, 0, 0}, {120, 0, 0}, {240, 0, 0}, {360, 0, 0}}}});
}

// Both arms raised out to the sides, so that a hand held over a swing bar keeps the body a lane
// off it, where the bar's diamond is.
Clip Hang() {
    // One key holds each arm still while both legs swing together, forward to back and forward
    // again in 0.6 seconds.
    return MakeClip("Hang", true, 0.6f,
                    {{ArmL, {{0, 0, -135}}},
                     {ArmR, {{0, 0, 135}}},
                     {LegL, {{-20, 0, 0}, {20, 0, 0}, {-20, 0, 0}}},
                     {LegR, {{-20, 0, 0}, {20, 0, 0}, {-20, 0, 0}}}});
}

Clip Tuck() {
    // The shin's 90 back is relative to a thigh 70 forward, so the shin ends only 20 degrees back
    // from the body's own line.
    return MakeClip("Tuck", false, 0.25f,
                    {{LegL, {{0, 0, 0}, {-70, 0, 0}}},
                     {LegR, {{0, 0, 0}, {-70, 0, 0}}},
                     {ShinL, {{0, 0, 0}, {90, 0, 0}}},
                     {ShinR, {{0, 0, 0}, {90, 0, 0}}},
                     {ArmL, {{0, 0, 0}, {-40, 0, 0}}},
                     {ArmR, {{0, 0, 0}, {-40, 0, 0}}}});
}

std::shared_ptr<AnimatorController> PlayerController(int transformId) {
    // Built on the first call and shared by the controllers of all shapes. The clips are const, so
    // no controller can alter another's motion.
    static const Clip idle = Idle(), run = Run(1), fly = Fly(), attack = Attack(),
                      strike = Strike(), finalAttack = FinalAttack(), win = Win(), roll = Roll(),
                      hang = Hang(), tuck = Tuck();
    const bool winged = transformId == 6;
    // Fat (4) rolls, LongHand (5) hangs, Tall (2) tucks its legs and Winged (6) keeps flying. The
    // remaining shapes get the run clip, so for them status 4 looks like status 1.
    const Clip special = transformId == 4   ? roll
                         : transformId == 5 ? hang
                         : transformId == 2 ? tuck
                         : winged           ? fly
                                            : run;
    auto c = std::make_shared<AnimatorController>();
    c->name = "Player" + std::string(Data::TransformNames[static_cast<size_t>(transformId)]);
    // The Winged controller has a "Fly" state and no "Run". Using this one name in both the states
    // and the transitions keeps status 1 pointing at a state that exists.
    const char* moving = winged ? "Fly" : "Run";
    // The Winged body idles on its flying clip at half speed, so a wing beat takes 0.8 seconds
    // instead of 0.4.
    c->states = {{"Idle", winged ? fly : idle, winged ? 0.5f : 1.0f},
                 {moving, winged ? fly : run, 1},
                 {"Attack", attack, 1},
                 {"Strike", strike, 1},
                 {"FinalAttack", finalAttack, 1},
                 {"Special", special, 1},
                 {"Win", win, 1}};
    // "Attack" and "Win" have no status value, so no change of "Status" leads to them.
    c->transitions = {{"Status", 0, "Idle"},
                      {"Status", 1, moving},
                      {"Status", 2, "Strike"},
                      {"Status", 3, "FinalAttack"},
                      {"Status", 4, "Special"}};
    return c;
}

std::shared_ptr<AnimatorController> EnemyController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Enemy";
    // The hips tip back 30 degrees while both arms fly out sideways; without a loop it runs
    // through once.
    const Clip struck = MakeClip("Struck", false, 0.5f,
                                 {{Hips, {{0, 0, 0}, {-30, 0, 0}}},
                                  {ArmL, {{0, 0, 0}, {0, 0, -80}}},
                                  {ArmR, {{0, 0, 0}, {0, 0, 80}}}});
    // The arms take turns: one is at -120 while the other is at -40, and they swap every quarter
    // second for as long as the loop plays.
    const Clip claw = MakeClip("Claw", true, 0.5f,
                               {{ArmL, {{-120, 0, 0}, {-40, 0, 0}, {-120, 0, 0}}},
                                {ArmR, {{-40, 0, 0}, {-120, 0, 0}, {-40, 0, 0}}}});
    // The longer stride is also played faster, one cycle in about 0.45 seconds. The claw clip
    // plays under the state name "Attack", a name the runner's controllers use too.
    c->states = {{"Run", Run(1.4f), 1.1f}, {"Attack", claw, 1}, {"Struck", struck, 1}};
    c->transitions = {{"Status", 0, "Run"}, {"Status", 1, "Attack"}, {"Status", 2, "Struck"}};
    return c;
}
}  // namespace

void Content::RegisterAnimators() {
    for (size_t t = 0; t < Data::TransformNames.size(); ++t) {
        const int transformId = static_cast<int>(t);
        // Bodies load their controller by this path, built from the same shape names, so the
        // prefix must match there. The id is captured by value because the loop variable is gone
        // once registration ends.
        Resources::RegisterAsset<AnimatorController>(
            "Animators/Player" + std::string(Data::TransformNames[t]),
            [transformId] { return PlayerController(transformId); });
    }
    Resources::RegisterAsset<AnimatorController>("Animators/Enemy",
                                                 [] { return EnemyController(); });
}

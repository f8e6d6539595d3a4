/*
 * Checks what a contact does to an obstacle piece: one with debris is swapped for it, one without
 * drops under gravity, and the breaking passes on to the childs. Piece builds either kind, Hit
 * hands it a contact from a collider of a chosen layer, and Replaced and Falling read the result
 * from the active flag and from gravity. Depending on the layer a crash sound plays and the runner
 * is slowed, which the tests read from the manager's audio sources and from player->slowTime. The
 * last test leaves the contact to physics.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CourseObjectTest.h"
#include "game/GameplayManager.h"
#include "motion/DestroyAfterTime.h"
#include "motion/Move.h"
#include "objects/Obstacle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "run/RunState.h"
#include "runners/Player.h"

namespace {

// Four different values, none of them white's, so that a channel that is lost, swapped or left at
// its default shows up, alpha included.
const Color pieceColor(0.2f, 0.4f, 0.6f, 0.8f);

class ObstacleTest : public CourseObjectTest {
  protected:
    // A piece with debris (`breaks`) or one that drops, standing in the level at `position`.
    Obstacle& Piece(bool breaks, const Vector3& position = Vector3(0, 0, 30)) {
        GameObject& piece = scene->CreateObject(breaks ? "Block" : "Dropper");
        piece.layer = 7;
        // The run's gameObjects is the level's container; the debris test looks for the copy among
        // its children.
        piece.transform().SetParent(&run->gameObjects->transform());
        piece.transform().SetPosition(position);
        // Turned by 30 degrees so that debris which ignored the piece's rotation could be told
        // apart.
        piece.transform().SetRotation(Math::Euler(0, 30, 0));
        MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
        renderer.sharedMaterials = {&Resources::Load<Material>("Materials/Tinted")};
        // Going through material() tints this renderer's own copy; the asset in sharedMaterials
        // has to stay white for the other users and is checked for that.
        renderer.material().color = pieceColor;
        BoxCollider& box = piece.AddComponent<BoxCollider>();
        box.center = Vector3(0, 0.5f, 0);
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        body.isKinematic = true;
        // Gravity starts off, because Falling takes gravity being on as the sign that the piece
        // was dropped.
        body.useGravity = false;
        Obstacle& obstacle = piece.AddComponent<Obstacle>();
        obstacle.slowTime = 0.5f;
        if (breaks) {
            // Setting broken is what makes a piece shatter into that template; without it the same
            // contact makes the piece fall.
            obstacle.broken = "Effects/Debris";
        } else {
            // These two components are the ones a drop has to switch off, otherwise the piece
            // would keep moving to its target or vanish after its time.
            piece.AddComponent<Move>().targets = {Vector3(0, 0, 0)};
            piece.AddComponent<DestroyAfterTime>().time = 5;
        }
        return obstacle;
    }

    void Hit(Obstacle& obstacle, int layer) {
        Collider& other = Visitor(layer);
        Collision contact{other.gameObject(), other};
        obstacle.OnCollisionEnter(contact);
    }

    // A replaced piece is switched off and not destroyed on the spot, so the tests can still read
    // its components after the hit.
    static bool Replaced(const Obstacle& obstacle) { return !obstacle.gameObject().activeSelf(); }
    static bool Falling(const Obstacle& obstacle) {
        return obstacle.GetComponent<Rigidbody>()->useGravity;
    }

    AudioSource& PlayerCrash() const { return *manager->bindings.playerBrokenAudio; }
    AudioSource& EnemyCrash() const { return *manager->bindings.enemyBrokenAudio; }
};

struct LayerCase {
    int layer;
    bool breaks;
    bool playerCrashSound;
    bool enemyCrashSound;
    float slowTime;
};

class ObstacleLayerTest : public ObstacleTest, public ::testing::WithParamInterface<LayerCase> {};

}  // namespace

TEST_P(ObstacleLayerTest, ContactDecidesByTheOtherLayer) {
    const LayerCase& c = GetParam();
    // Both kinds are hit by the same layer, so a row covers shattering and dropping together.
    Obstacle& block = Piece(true);
    Obstacle& dropper = Piece(false);
    Hit(block, c.layer);
    Hit(dropper, c.layer);

    EXPECT_EQ(Replaced(block), c.breaks);
    EXPECT_EQ(block.GetComponent<Collider>()->enabled, !c.breaks);
    EXPECT_EQ(CopiesInLevel("Effects/Debris"), c.breaks ? 1 : 0);
    EXPECT_EQ(Falling(dropper), c.breaks);
    EXPECT_EQ(PlayerCrash().isPlaying(), c.playerCrashSound);
    EXPECT_EQ(EnemyCrash().isPlaying(), c.enemyCrashSound);
    // Only the first of the two hits slows: a slowed runner is not slowed further.
    EXPECT_FLOAT_EQ(player->slowTime, c.slowTime);
}

// Layers 0 and 7 leave the pieces alone. Layer 3 breaks them with the player's sound and the
// slowdown, layer 6 with the enemy's sound only, and layers 8 and 1 silently.
INSTANTIATE_TEST_SUITE_P(
    Layers, ObstacleLayerTest,
    ::testing::Values(LayerCase{0, false, false, false, 0}, LayerCase{7, false, false, false, 0},
                      LayerCase{3, true, true, false, 0.5f}, LayerCase{6, true, false, true, 0},
                      LayerCase{8, true, false, false, 0}, LayerCase{1, true, false, false, 0}));

TEST_F(ObstacleTest, DebrisTakesThePiecesPlaceAndColour) {
    Obstacle& block = Piece(true, Vector3(1.5f, 1, 42.5f));
    Hit(block, 3);
    ASSERT_EQ(CopiesInLevel("Effects/Debris"), 1);
    GameObject* debris = nullptr;
    for (Transform* child : run->gameObjects->transform().children()) {
        if (child->gameObject().templatePath() == "Effects/Debris") debris = &child->gameObject();
    }
    ASSERT_NE(debris, nullptr);
    EXPECT_TRUE(Math::Approximately(debris->transform().position(), Vector3(1.5f, 1, 42.5f)));
    const Quaternion turn = debris->transform().rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1;
    // the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(turn, Math::Euler(0, 30, 0))), 1.0f, 1e-6f);
    const auto renderers = debris->GetComponentsInChildren<MeshRenderer>(true);
    // Without this count the loop below would pass on debris that has no renderers at all.
    ASSERT_EQ(renderers.size(), 2u);
    for (MeshRenderer* renderer : renderers) {
        const Color color = renderer->material().color;
        EXPECT_EQ(color.r, pieceColor.r);
        EXPECT_EQ(color.g, pieceColor.g);
        EXPECT_EQ(color.b, pieceColor.b);
        EXPECT_EQ(color.a, pieceColor.a);
    }
    // The shared asset keeps its colour: only the copies' own materials are tinted.
    EXPECT_EQ(Resources::Load<Material>("Materials/Tinted").color.r, Color::white().r);
}

TEST_F(ObstacleTest, DroppingStopsTheMotionAndTheSelfDestruction) {
    Obstacle& dropper = Piece(false);
    Hit(dropper, 3);
    EXPECT_TRUE(Falling(dropper));
    EXPECT_FALSE(dropper.GetComponent<Move>()->enabled);
    EXPECT_FALSE(dropper.GetComponent<DestroyAfterTime>()->enabled);
    EXPECT_TRUE(dropper.gameObject().activeSelf());
    EXPECT_EQ(CopiesInLevel("Effects/Debris"), 0);
}

TEST_F(ObstacleTest, FallingPieceGivesNoSlowDownButStillBreaksItsChilds) {
    Obstacle& dropper = Piece(false);
    Obstacle& child = Piece(true, Vector3(0, 1, 30));
    // The first hit, from layer 6, makes the piece fall without slowing the runner. The child is
    // attached only afterwards, so just the second hit can break it.
    Hit(dropper, 6);
    ASSERT_TRUE(Falling(dropper));
    dropper.childs = {Ref<Obstacle>(child)};
    // Layer 3 would normally slow by 0.5, but this piece already falls, so slowTime stays 0 while
    // the sound and the child's breaking still happen.
    Hit(dropper, 3);
    EXPECT_EQ(player->slowTime, 0);
    EXPECT_TRUE(Replaced(child));
    EXPECT_TRUE(PlayerCrash().isPlaying());
}

// The tree is root with left, right, switchedOff and gone, and right with grandchild. Only left
// and grandchild shatter, which makes two debris copies; root and right drop.
TEST_F(ObstacleTest, BreakingCascadesThroughTheTreeToEnabledPiecesOnly) {
    Obstacle& root = Piece(false);
    Obstacle& left = Piece(true, Vector3(-1, 0, 30));
    Obstacle& right = Piece(false, Vector3(1, 0, 30));
    Obstacle& grandchild = Piece(true, Vector3(1, 1, 30));
    Obstacle& switchedOff = Piece(true, Vector3(2, 0, 30));
    Obstacle& gone = Piece(true, Vector3(3, 0, 30));
    switchedOff.enabled = false;
    right.childs = {Ref<Obstacle>(grandchild)};
    root.childs = {Ref<Obstacle>(left), Ref<Obstacle>(right), Ref<Obstacle>(switchedOff),
                   Ref<Obstacle>(gone)};
    Destroy(gone.gameObject());
    // The frame lets the destruction take effect, so root.childs holds a reference to a piece that
    // no longer exists, and the cascade has to pass over it.
    Frames(1);
    Hit(root, 3);
    EXPECT_TRUE(Falling(root));
    EXPECT_TRUE(Replaced(left));
    EXPECT_TRUE(Falling(right));
    EXPECT_TRUE(Replaced(grandchild));
    EXPECT_FALSE(Replaced(switchedOff));
    EXPECT_EQ(CopiesInLevel("Effects/Debris"), 2);
    // The runner is slowed once, for the piece it ran into, not for the cascade.
    EXPECT_FLOAT_EQ(player->slowTime, 0.5f);
}

TEST_F(ObstacleTest, ReplacedPieceIsNotReplacedAgainWhenItsFallingParentIsHitAgain) {
    Obstacle& dropper = Piece(false);
    Obstacle& child = Piece(true, Vector3(0, 1, 30));
    dropper.childs = {Ref<Obstacle>(child)};
    Hit(dropper, 3);
    // The dropper is still active and passes its second hit on to the child; replacing the child
    // twice would leave two copies.
    Hit(dropper, 3);
    EXPECT_EQ(CopiesInLevel("Effects/Debris"), 1);
}

TEST_F(ObstacleTest, CrashSoundStillPlayingIsNotRestarted) {
    Obstacle& first = Piece(true, Vector3(0, 0, 30));
    Obstacle& second = Piece(true, Vector3(1, 0, 30));
    // Length in frames at 60 per second, rounded up. A clip of 0.5 s gives 30: the final check
    // then comes 31 frames after the first hit but only 28 after the second, when a restarted clip
    // would still be playing.
    const int clipFrames = static_cast<int>(std::ceil(PlayerCrash().clip->length() * 60));
    Hit(first, 3);
    Frames(3);
    ASSERT_TRUE(PlayerCrash().isPlaying());
    Hit(second, 3);
    // Counted from the first hit the clip is over, from the second it would still play.
    Frames(clipFrames + 1 - 3);
    EXPECT_FALSE(PlayerCrash().isPlaying());
}

TEST_F(ObstacleTest, RunnerRunningIntoAPieceBreaksItAndIsSlowed) {
    // Placed inside the runner's body, so that the physics step alone has to report the collision.
    Obstacle& block = Piece(true, player->transform().position() + Vector3(0, 0.5f, 0));
    Frames(2);
    EXPECT_TRUE(Replaced(block));
    // Only the sign matters here; the exact 0.5 is checked by the direct hits.
    EXPECT_GT(player->slowTime, 0);
    EXPECT_TRUE(PlayerCrash().isPlaying());
}

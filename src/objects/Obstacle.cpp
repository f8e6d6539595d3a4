/*
 * Turns a contact into an event, a possible slow-down for the player and the breaking of the
 * piece. A piece with a debris template is switched off and replaced by it, while one without gets
 * gravity turned on. The effect then passes down through childs, so one hit can bring down a whole
 * structure.
 */
#include "objects/Obstacle.h"

#include "motion/DestroyAfterTime.h"
#include "motion/Move.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "run/GameContext.h"
#include "run/RunState.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

namespace {
template <class T>
T& Need(T* component, const GameObject& on) {
    if (!component) Log::Fatal("obstacle piece \"" + on.name + "\" lacks a part it needs");
    return *component;
}
}  // namespace

void Obstacle::OnCollisionEnter(struct Collision& collision) {
    const int layer = collision.gameObject.layer;
    if (layer == GameLayer::Scenery || layer == GameLayer::Obstacle) return;
    // Contacts from further layers skip the event but still break the piece below.
    if (layer == GameLayer::Enemy || layer == GameLayer::Player) {
        GameContext::Of(*this).events.Emit(GameEvent::ObstacleHit{layer});
    }
    if (layer == GameLayer::Player) {
        Player& player = Live<Player>(*this);
        // Read before Collision() runs, because that turns gravity on and a dropping piece would
        // no longer count as standing. A piece with debris counts regardless of gravity.
        const bool standing =
            !broken.empty() || !Need(GetComponent<Rigidbody>(), gameObject()).useGravity;
        // Hits during a slow-down add nothing: with 0.4 s left, it stays at 0.4 s.
        if (player.slowTime <= 0 && standing) player.slowTime += slowTime;
    }
    Collision();
}

void Obstacle::Collision() {
    if (!broken.empty()) {
        Collider& collider = Need(GetComponent<Collider>(), gameObject());
        // A piece already replaced by its debris is not replaced a second time when a falling
        // parent is hit again.
        if (collider.enabled) {
            collider.enabled = false;
            gameObject().SetActive(false);
            GameObject& debris = Instantiate(broken);
            debris.transform().SetParent(&Live<RunState>(*this).gameObjects->transform());
            debris.transform().SetPosition(transform().position());
            debris.transform().SetRotation(transform().rotation());
            const Color color = Need(GetComponent<MeshRenderer>(), gameObject()).material().color;
            for (MeshRenderer* renderer : debris.GetComponentsInChildren<MeshRenderer>(true)) {
                renderer->material().color = color;
            }
        }
    } else {
        Rigidbody& body = Need(GetComponent<Rigidbody>(), gameObject());
        // Gravity already on marks a piece that has dropped, so this branch acts once.
        if (!body.useGravity) {
            if (Move* move = GetComponent<Move>()) move->enabled = false;
            if (DestroyAfterTime* destroy = GetComponent<DestroyAfterTime>()) {
                destroy->enabled = false;
            }
            body.useGravity = true;
        }
    }
    for (const Ref<Obstacle>& child : childs) {
        // The recursion keeps no record of visited pieces, so childs must not lead back to a piece
        // above it.
        if (Obstacle* piece = child.get(); piece && piece->enabled) piece->Collision();
    }
}

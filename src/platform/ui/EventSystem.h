#pragma once
// Turns touches into pointer events on the canvas, once a frame in the input phase (before
// time and Update): a touch that begins sends OnPointerDown to the components of the top-most
// raycast-target image under it; when that touch ends or is cancelled, OnPointerUp goes to the
// components of the same object, wherever the finger is then. Top-most is last in drawing
// order: later siblings and children over earlier ones, later canvases over earlier ones.
// Events reach only components that are enabled on active objects at that moment; an object
// destroyed or deactivated between down and up gets no pointer-up.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/KeyTarget.h"

class Canvas;
class GameObject;
class Image;

class EventSystem final : public SceneSystem {
  public:
    static constexpr SystemOrder order = SystemOrder::Events;

    explicit EventSystem(Scene& scene);

    void OnInput() override;

    // Whether the pointer is over a raycast-target image now: touch pointers by finger id, the
    // mouse (-1) as the first touch, since hosts feed the mouse as a touch. No such touch, or
    // no event system in the current scene, answers false.
    static bool IsPointerOverUI(int pointerId);

    // The top-most raycast-target image under a point in screen pixels, or nullptr.
    Image* Raycast(Vector2 screenPoint) const;
    // Whether a tap at the point would land on an interactable button (a host shows a pointing
    // cursor there).
    bool IsButtonAt(Vector2 screenPoint) const;
    // The centre in screen pixels of the shown key target of the role, the last in drawing order
    // when several are; none when no such target is active and enabled.
    std::optional<Vector2> KeyTargetCentre(KeyTarget::Role role) const;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

  private:
    struct Press {
        int pointerId;
        Ref<GameObject> pressed;
    };

    void Dispatch();

    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
};

#pragma once
// Small helpers the content builds its object trees with: children placed in their parent's
// space, renderers of shared meshes and materials by path, colliders, and the UI's rects.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class BoxCollider;
class MeshRenderer;
class RectTransform;
class Rigidbody;

class Assembly {
  public:
    Assembly() = delete;

    // A new object below `parent` at `localPosition` (local rotation identity, scale 1), on the
    // parent's layer.
    static GameObject& Child(GameObject& parent, std::string name,
                             const Vector3& localPosition = Vector3(0));
    // Draws the shared mesh at `meshPath` with the shared material at `materialPath`.
    static MeshRenderer& AddMesh(GameObject& object, std::string_view meshPath,
                                 std::string_view materialPath);
    static BoxCollider& AddBox(GameObject& object, const Vector3& center, const Vector3& size,
                               bool isTrigger);
    // A body moved only by code: course pieces, which runners pass through and break.
    static Rigidbody& AddKinematicBody(GameObject& object);
    // A road from z0 to z1 of the owner's space: twelve lane pieces one unit wide and one deep,
    // their tops at y = 0, children 0 to 11 from x = -5.5 to 5.5, and one box under them all
    // that carries the runners.
    static GameObject& Road(GameObject& owner, std::string name, float z0, float z1,
                            std::string_view material);

    // A UI element below `parent`: anchored at `anchor` (both anchors), hanging on a centred
    // pivot, of `size` reference units, at `anchoredPosition`.
    static RectTransform& UiChild(GameObject& parent, std::string name, const Vector2& anchor,
                                  const Vector2& anchoredPosition, const Vector2& size);
    // A UI element covering its parent's rect, its pivot at `pivot` of it.
    static RectTransform& UiFill(GameObject& parent, std::string name,
                                 const Vector2& pivot = Vector2(0.5f));
};

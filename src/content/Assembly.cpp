/*
 * Builds the pieces of the content's object trees. New objects come from Child, which Road,
 * UiChild and UiFill use too, so they join their parent's scene and start on its layer. The Add
 * helpers put a component on an object that already exists and return it, so the caller can adjust
 * it further.
 */
#include "Assembly.h"

#include "Layers.h"

#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

GameObject& Assembly::Child(GameObject& parent, std::string name, const Vector3& localPosition) {
    GameObject& child = parent.scene().CreateObject(std::move(name));
    // Copied once: changing the parent's layer later leaves this child where it was.
    child.layer = parent.layer;
    // `false` keeps the child's local values instead of its world placement, so the position below
    // is read in the parent's space.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localPosition = localPosition;
    return child;
}

MeshRenderer& Assembly::AddMesh(GameObject& object, std::string_view meshPath,
                                std::string_view materialPath) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMesh = &Resources::Load<Mesh>(meshPath);
    renderer.sharedMaterials = {&Resources::Load<Material>(materialPath)};
    return renderer;
}

BoxCollider& Assembly::AddBox(GameObject& object, const Vector3& center, const Vector3& size,
                              bool isTrigger) {
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    box.isTrigger = isTrigger;
    return box;
}

Rigidbody& Assembly::AddKinematicBody(GameObject& object) {
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    return body;
}

GameObject& Assembly::Road(GameObject& owner, std::string name, float z0, float z1,
                           std::string_view material) {
    GameObject& road = Child(owner, std::move(name));
    // Set before the lanes are made, since each lane takes its layer from the road.
    road.layer = Layers::Scenery;
    const float length = z1 - z0, middle = (z0 + z1) * 0.5f;
    for (int i = 0; i < 12; ++i) {
        // The centres run from -5.5 to 5.5, so the lanes together span x from -6 to 6.
        GameObject& lane = Child(road, "Lane" + std::to_string(i), {-5.5f + i, -1, middle});
        lane.transform().localScale = Vector3(1, 1, length);
        AddMesh(lane, "Meshes/Cube", material);
    }
    // Centred at -0.5 and 1 high, the box has its top at y = 0; its width of 12 matches the lanes.
    AddBox(road, {0, -0.5f, middle}, {12, 1, length}, false);
    return road;
}

RectTransform& Assembly::UiChild(GameObject& parent, std::string name, const Vector2& anchor,
                                 const Vector2& anchoredPosition, const Vector2& size) {
    GameObject& child = Child(parent, std::move(name));
    RectTransform& rect = child.AddComponent<RectTransform>();
    // With both anchors at one point, `sizeDelta` is the element's full size.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

RectTransform& Assembly::UiFill(GameObject& parent, std::string name, const Vector2& pivot) {
    GameObject& child = Child(parent, std::move(name));
    RectTransform& rect = child.AddComponent<RectTransform>();
    rect.anchorMin = Vector2(0);
    rect.anchorMax = Vector2(1);
    rect.pivot = pivot;
    // The anchors span the parent, and `sizeDelta` adds to that span, so zero matches the parent's
    // size even when it changes.
    rect.sizeDelta = Vector2(0);
    rect.SetAnchoredPosition(Vector2(0));
    return rect;
}

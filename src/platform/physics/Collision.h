#pragma once
// What OnCollisionEnter is told: the other side of the contact.
class Collider;
class GameObject;

struct Collision {
    // The object that carries the other collider.
    GameObject& gameObject;
    Collider& collider;
};

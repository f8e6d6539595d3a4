#pragma once
// Low-poly geometry made in code. Every solid is flat shaded (its own vertices per face) and is
// placed by the current placement, a matrix into the mesh's space; with a bone set, each vertex
// is weighted fully to that bone, so a character's parts follow their bones rigidly.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

class MeshBuilder {
  public:
    // Later solids are placed by `placement`; bone -1 leaves them unskinned.
    MeshBuilder& Place(const Matrix4x4& placement, int bone = -1);

    // A box around `centre`, turned by `rotation` about its centre.
    MeshBuilder& Box(const Vector3& centre, const Vector3& size,
                     const Quaternion& rotation = Quaternion(1, 0, 0, 0));
    // A ramp over the rectangle of width × length on y = 0 centred at `baseCentre`: its top
    // rises along +z from 0 to `height`, and it ends in a vertical face.
    MeshBuilder& Wedge(const Vector3& baseCentre, float width, float length, float height);
    // A four-sided pyramid standing on a square of side `side` centred at `baseCentre`.
    MeshBuilder& Pyramid(const Vector3& baseCentre, float side, float height);
    // An upright prism of `sides` faces around the y axis through `baseCentre`.
    MeshBuilder& Prism(const Vector3& baseCentre, float radius, float height, int sides);
    // A low-poly ellipsoid of the given half-extents: 8 facets round, 6 from pole to pole.
    MeshBuilder& Ball(const Vector3& centre, const Vector3& radii);
    // A gem: two four-sided pyramids base to base, `radius` wide and `height` tall.
    MeshBuilder& Gem(const Vector3& centre, float radius, float height);

    // The mesh, with a bind pose per bone when skinned (bindPoses[i] for bone i).
    std::shared_ptr<Mesh> Finish(std::string name, std::vector<Matrix4x4> bindPoses = {}) const;

  private:
    // One flat face of a convex solid around `inside`: a fan over the corners, given in order
    // round the face, turned so that its normal cross(b - a, c - a) points away from `inside`.
    void Face(std::initializer_list<Vector3> corners, const Vector3& inside);

    Matrix4x4 placement_{1.0f};
    int bone_ = -1;
    Mesh mesh_;
};

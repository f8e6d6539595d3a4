#pragma once
// A perspective camera looking along its object's +z with +x to the right and +y up: a
// left-handed view and projection, like the world. Cameras draw in order of depth (lower
// first) the layers set in cullingMask.
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Camera : public Component {
  public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws layer n
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};

    bool DrawsLayer(int layer) const;

    // World to camera space: the camera at the origin, looking along +z. Scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space for a surface of the given width / height; depth to [-1, 1].
    Matrix4x4 ProjectionMatrix(float aspect) const;

    // Pixels from the bottom-left corner of a screenW x screenH surface (x right, y up), and z
    // the distance in front of the camera in world units; z <= 0 means the point is not in
    // front, and x and y are then mirrored.
    Vector3 WorldToScreenPoint(const Vector3& world, int screenW, int screenH) const;
    // The same on the host's surface (Screen).
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    void Awake() override;
    void OnDestroy() override;
};

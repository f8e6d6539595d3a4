#pragma once
// A rigid mesh placed by its object's transform. The mesh sits on the renderer itself: one
// component per drawn object.
#include "Mesh.h"
#include "Renderer.h"

class MeshRenderer : public Renderer {
  public:
    Mesh* sharedMesh = nullptr;
};

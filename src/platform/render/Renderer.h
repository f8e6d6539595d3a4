#pragma once
// Base of everything drawn in 3D. A renderer registers with the scene's RenderWorld when it
// wakes and leaves it when destroyed; only an enabled renderer on an active object is drawn,
// on its object's layer.
//
// sharedMaterials point at shared assets (or at this renderer's own instance, below). The first
// call of material() copies sharedMaterials[0] into an instance owned by this renderer and puts
// the instance in slot 0, so drawing reads one list; later calls return the same instance while
// slot 0 still holds it. Assigning other shared materials drops the instance: the next
// material() copies the new slot 0.
#include <memory>
#include <vector>

#include "Material.h"
#include "platform/core/Component.h"

class Renderer : public Component {
  public:
    std::vector<Material*> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    Material& material();

    void Awake() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<Material> instance_;
};

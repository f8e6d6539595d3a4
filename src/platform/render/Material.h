#pragma once
// What a renderer draws a surface with: a colour with alpha and named float properties.
// Materials are shared assets (registered in Resources by path and drawn by many renderers);
// Renderer::material() gives one renderer a copy of its own, so tinting one object never tints
// the others.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

class Material {
  public:
    std::string name;
    Color color = Color::white();
    // Blended by its alpha and drawn after everything opaque; an opaque material ignores alpha.
    bool transparent = false;

    Material() = default;
    explicit Material(std::string name, Color color = Color::white(), bool transparent = false);

    void SetFloat(std::string_view property, float value);
    // 0 for a property that was never set, as the shaders read it.
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;

  private:
    std::map<std::string, float, std::less<>> floats_;
};

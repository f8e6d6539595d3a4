/*
 * Stores a material's named floats in a map whose transparent comparator searches by string_view
 * directly.
 */
#include "Material.h"

Material::Material(std::string name, Color color, bool transparent)
    : name(std::move(name)), color(color), transparent(transparent) {}

void Material::SetFloat(std::string_view property, float value) {
    auto found = floats_.find(property);
    if (found != floats_.end()) {
        found->second = value;
    } else {
        // A std::string key is built only here, on the first set of a name; later sets overwrite
        // in place.
        floats_.emplace(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property) const {
    auto found = floats_.find(property);
    return found != floats_.end() ? found->second : 0;
}

bool Material::HasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

// The pictures of the UI: named, sized assets whose pixels come with the art.
#include <string>

#include "Content.h"
#include "data/Data.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"

namespace {
void Register(std::string path, Vector2 size) {
    Resources::RegisterAsset<Sprite>(path, [path, size] {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = path.substr(path.find('/') + 1);
        sprite->size = size;
        return sprite;
    });
}
}  // namespace

void Content::RegisterSprites() {
    Register("Sprites/AudioOn", {128, 128});
    Register("Sprites/AudioOff", {128, 128});
    for (std::string_view name : Data::CharacterNames) {
        Register("Sprites/Characters/" + std::string(name), {256, 256});
        Register("Sprites/Characters/" + std::string(name) + "Background", {256, 256});
    }
    Register("Sprites/Button", {160, 160});
    Register("Sprites/Panel", {64, 64});
    Register("Sprites/Shop", {192, 192});
    Register("Sprites/Back", {128, 128});
    Register("Sprites/Diamond", {96, 96});
    Register("Sprites/Dot", {32, 32});
    Register("Sprites/Slot", {256, 256});
    Register("Sprites/Bar", {768, 32});
    Register("Sprites/Slide", {512, 128});
}

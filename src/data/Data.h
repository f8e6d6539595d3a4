#pragma once
// The game's fixed vocabulary: palettes, shape and character names, the level table.
// Every table is constant-initialised, so it is complete before any code runs (static
// initialisers of other files included) and can never be written.
#include <array>
#include <string_view>

#include "data/LevelData.h"
#include "platform/core/Color.h"

class Data {
  public:
    Data() = delete;

    // Indexed by colour id; entry i of the lighter palettes tints the hue of Color[i].
    static const std::array<Color32, 7> Color;
    static const std::array<Color32, 7> LighterColor;
    static const std::array<Color32, 7> LightestColor;
    // Indexed by transform id; the names are also parts of resource paths.
    static const std::array<std::string_view, 7> TransformNames;
    // Indexed by character index; the save stores a character by its name. Index 0 is owned
    // by every player from the start.
    static const std::array<std::string_view, 9> CharacterNames;
    // Indexed by level number. Slot 0 is empty (null): the save keeps levels at 1 or more.
    static const std::array<const ::LevelData*, 6> LevelData;
};

// A shuffled list of colour ids gives every transform id its own colour only while the two
// tables agree in length.
static_assert(Data::Color.size() == Data::TransformNames.size());

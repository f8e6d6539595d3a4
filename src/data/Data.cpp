/*
 * Defines the palettes, names and level rows as constant tables read by index. The level table
 * holds pointers to rows kept in this file, which have static storage and so stay valid for the
 * whole run.
 */
#include "Data.h"

namespace {
// Shapes first, then segments: level 1 has ids 0 to 2 (Normal, Short, Tall) and 4 segments, and
// Winged, id 6, comes into play only at level 5.
constexpr std::array<LevelData, 5> LevelRows{{{3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}}};
}  // namespace

constexpr std::array<Color32, 7> Data::Color{{
    {23, 118, 186, 255},
    {0, 139, 139, 255},
    {56, 182, 74, 255},
    {248, 122, 46, 255},
    {241, 48, 49, 255},
    {203, 29, 142, 255},
    {112, 61, 153, 255},
}};

constexpr std::array<Color32, 7> Data::LighterColor{{
    {106, 166, 218, 255},
    {68, 174, 179, 255},
    {125, 198, 108, 255},
    {249, 176, 125, 255},
    {242, 129, 133, 255},
    {217, 118, 175, 255},
    {154, 107, 175, 255},
}};

constexpr std::array<Color32, 7> Data::LightestColor{{
    {149, 193, 232, 255},
    {161, 215, 191, 255},
    {165, 213, 153, 255},
    {254, 210, 171, 255},
    {249, 167, 169, 255},
    {236, 155, 196, 255},
    {187, 151, 199, 255},
}};

constexpr std::array<std::string_view, 7> Data::TransformNames{
    "Normal", "Short", "Tall", "Thin", "Fat", "LongHand", "Winged"};

constexpr std::array<std::string_view, 9> Data::CharacterNames{
    "Slime1", "Box1", "Puppet1", "Alien1", "Astronaut1", "Robot1", "Cat1", "Frog1", "Monkey1"};

constexpr std::array<const LevelData*, 6> Data::LevelData{
    nullptr, &LevelRows[0], &LevelRows[1], &LevelRows[2], &LevelRows[3], &LevelRows[4]};

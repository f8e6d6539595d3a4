#pragma once
// The physics layers of the scene and the templates. The game's rules compare 0, 3, 5, 6 and 7;
// the others are the content's own, kept apart by the layer matrix so that they touch only
// what they are for.
#include "runners/RunnerTables.h"

class Scene;

class Layers {
  public:
    Layers() = delete;

    static constexpr int Scenery = GameLayer::Scenery;  // road pieces and other scenery
    static constexpr int Player = GameLayer::Player;    // the collider of the runner's current body
    // The preview model's mesh; only the UI camera draws it.
    static constexpr int Preview = GameLayer::Preview;
    static constexpr int Enemy = GameLayer::Enemy;
    static constexpr int Obstacle = GameLayer::Obstacle;  // breakable course pieces, missiles
    static constexpr int Debris = 8;  // what a broken piece leaves: it rests on the road only
    // The Tall body's jump trigger and every body's squeeze sensor: they see obstacle pieces only.
    static constexpr int Sensor = 9;
    // Pickups, gates, slopes, swings, flip triggers: runners only.
    static constexpr int Trigger = 10;
    // What keeps a jumping body on the road: it touches the road only.
    static constexpr int Feet = 11;

    // Sets the scene's layer matrix: every pair ignored except those listed in Layers.cpp.
    static void ApplyMatrix(Scene& scene);
};

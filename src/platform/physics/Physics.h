#pragma once
// Shorthands on the physics of the current scene. Each scene keeps its own layer matrix, so a
// new scene starts with every pair of layers touching.
class Physics {
  public:
    // Layers are 0 to 31; any other number is a programming error.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

#pragma once
// The GLSL ES 3.00 sources of the renderer's programs; the same text compiles for WebGL2.
// Attribute locations are fixed here and in GlesRenderer.cpp.
namespace GlesShaders {

// Lit meshes: rigid ones already placed in the world (their placement attributes the identity),
// skinned ones (with SKINNED defined) posed by bone rows; SOFT_SHADOWS looks the map up four
// times instead of once.
extern const char* const meshVertex;
extern const char* const meshFragment;
// Depth only, into the light's shadow map; SKINNED as above.
extern const char* const shadowVertex;
extern const char* const shadowFragment;
// A full-screen triangle behind everything: gradient, sun and clouds turned by the rotation.
extern const char* const skyVertex;
extern const char* const skyFragment;
// Textured, coloured quads: the canvas and the 3D labels.
extern const char* const quadVertex;
extern const char* const quadFragment;

constexpr int maxBones = 64;

}  // namespace GlesShaders

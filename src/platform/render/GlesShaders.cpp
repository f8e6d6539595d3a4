#include "GlesShaders.h"

namespace GlesShaders {

// Shared by the mesh and shadow programs: the vertex in the world, rigid or skinned.
#define LANECHASE_PLACE_VERTEX                                                            \
    "layout(location = 0) in vec3 aPosition;\n"                                           \
    "layout(location = 1) in vec3 aNormal;\n"                                             \
    "layout(location = 3) in vec4 aBoneIndex;\n"                                          \
    "layout(location = 4) in vec4 aBoneWeight;\n"                                         \
    "layout(location = 5) in vec4 aModel0;\n"                                             \
    "layout(location = 6) in vec4 aModel1;\n"                                             \
    "layout(location = 7) in vec4 aModel2;\n"                                             \
    "layout(location = 8) in vec4 aModel3;\n"                                             \
    "#ifdef SKINNED\n"                                                                    \
    "uniform vec4 uBones[3 * 64];\n"                                                      \
    "uniform int uBoneCount;\n"                                                           \
    "#endif\n"                                                                            \
    "mat4 Placement() {\n"                                                                \
    "    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);\n"                        \
    "#ifdef SKINNED\n"                                                                    \
    "    float total = dot(aBoneWeight, vec4(1.0));\n"                                    \
    "    if (total <= 0.0001) return model;\n"                                            \
    "    mat4 skin = mat4(0.0);\n"                                                        \
    "    for (int i = 0; i < 4; ++i) {\n"                                                 \
    "        int b = int(aBoneIndex[i] + 0.5);\n"                                         \
    "        float w = aBoneWeight[i] / total;\n"                                         \
    "        if (w == 0.0) continue;\n"                                                   \
    "        mat4 bone = b < uBoneCount\n"                                                \
    "            ? transpose(mat4(uBones[3 * b], uBones[3 * b + 1], uBones[3 * b + 2],\n" \
    "                             vec4(0.0, 0.0, 0.0, 1.0)))\n"                           \
    "            : model;\n"                                                              \
    "        skin += bone * w;\n"                                                         \
    "    }\n"                                                                             \
    "    return skin;\n"                                                                  \
    "#else\n"                                                                             \
    "    return model;\n"                                                                 \
    "#endif\n"                                                                            \
    "}\n"

// The shaders carry no comments, as the page downloads their text.
//
// The mesh vertex: the faces are flat, so their light is the same at each corner and across the
// face; it is worked out here, once a vertex, lit and in shadow, and a pixel only picks between
// the two. Light past 0.75 rolls off towards 1 instead of clipping, so brightly lit pale faces
// keep their shading; self-light ("_Emission") shows the colour as it is. The ambient light comes
// more from above than below, so that low-poly faces stay apart in the shade. The shadow lookup
// point is pushed out along the normal, so that a lit face does not shadow itself. The fog's clear
// share too is worked out a vertex (uFog: for exponential fog x is the density; else the share is
// y + z * distance): linear fog is linear in the distance, which the pixels between the corners
// follow closely.
const char* const meshVertex = "precision highp float;\n" LANECHASE_PLACE_VERTEX
                               R"(layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aShading;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowBias;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out float vClear;
out vec3 vLit;
out vec3 vShaded;
out float vAlpha;
out vec3 vShadow;

vec3 Finish(vec3 colour) {
    colour = mix(colour, aColor.rgb, aShading.z);
    vec3 over = max(colour - 0.75, 0.0);
    return min(colour, 0.75) + 0.25 * (1.0 - exp(-over / 0.25));
}

void main() {
    mat4 placement = Placement();
    vec4 world = placement * vec4(aPosition, 1.0);
    vec3 normal = normalize(transpose(inverse(mat3(placement))) * aNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    float diffuse = max(dot(normal, toLight), 0.0);
    float gloss = aShading.y;
    float highlight = 0.0;
    if (gloss > 0.0 && diffuse > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        highlight = pow(max(dot(normal, halfway), 0.0), mix(8.0, 96.0, gloss)) * gloss;
    }
    vec3 ambient = aColor.rgb * uAmbient * (0.8 + 0.2 * normal.y);
    vLit = Finish(ambient + uLightColor * (aColor.rgb * diffuse + highlight));
    vShaded = aShading.x < 0.5 ? vLit : Finish(ambient);
    vAlpha = aColor.a;
    float distance = length(world.xyz - uCameraPosition);
    vClear = uFog.x > 0.0 ? exp(-uFog.x * distance) : uFog.y + uFog.z * distance;
    vShadow = (uShadowMatrix * vec4(world.xyz + normal * uShadowBias, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

// The mesh pixel: only a face that the light reaches and that takes shadows looks the map up.
// Each lookup compares the four nearest texels; four lookups half a texel apart soften the edge
// further. Shadows thin out towards the map's rim instead of ending on a line across the road.
const char* const meshFragment = R"(precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform float uShadowTexel;
uniform vec3 uFogColor;
in float vClear;
in vec3 vLit;
in vec3 vShaded;
in float vAlpha;
in vec3 vShadow;
out vec4 fragColor;

float Lightness() {
    if (!uShadows) return 1.0;
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
#ifdef SOFT_SHADOWS
    float sum = 0.0;
    for (int y = -1; y <= 1; y += 2) {
        for (int x = -1; x <= 1; x += 2) {
            vec2 offset = vec2(float(x), float(y)) * 0.5 * uShadowTexel;
            sum += texture(uShadowMap, vec3(vShadow.xy + offset, vShadow.z));
        }
    }
    float light = sum / 4.0;
#else
    float light = texture(uShadowMap, vShadow);
#endif
    vec2 fromCentre = abs(vShadow.xy - 0.5) * 2.0;
    return mix(light, 1.0, smoothstep(0.8, 1.0, max(fromCentre.x, fromCentre.y)));
}

void main() {
    vec3 colour = vLit;
    if (any(notEqual(vLit, vShaded))) colour = mix(vShaded, vLit, Lightness());
    fragColor = vec4(mix(uFogColor, colour, clamp(vClear, 0.0, 1.0)), vAlpha);
}
)";

const char* const shadowVertex = "precision highp float;\n" LANECHASE_PLACE_VERTEX R"(
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (Placement() * vec4(aPosition, 1.0));
}
)";

const char* const shadowFragment = R"(precision mediump float;
void main() {}
)";

// The sky: one triangle over the whole screen, from the vertex id alone, with the far plane's
// point behind each pixel (linear across the screen, so interpolated exactly).
const char* const skyVertex = R"(precision highp float;
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// uTurn: the cosine and sine of the turn about +y. The noise has no sin(), which a software GPU
// computes slowly and twelve times a pixel here; the sun's disc (its 400th power) and glow (12th)
// are made by squaring, without pow().
const char* const skyFragment = R"(precision highp float;
uniform vec3 uCameraPosition;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uTurn;
in vec4 vFar;
out vec4 fragColor;

float Hash(vec2 p) {
    vec3 q = fract(p.xyx * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPosition);
    float height = dir.y;
    vec3 colour = mix(uHorizonColor, uSkyColor * 0.8, smoothstep(0.0, 0.6, height));
    colour = mix(colour, uHorizonColor * 0.85, smoothstep(0.0, -0.3, height));
    float c = uTurn.x, s = uTurn.y;
    vec3 turned = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
    if (height > 0.0) {
        vec2 p = turned.xz / (height + 0.2) * 2.0;
        float n = Noise(p) * 0.55 + Noise(p * 2.3 + 4.1) * 0.3 + Noise(p * 5.7 + 9.3) * 0.15;
        float cloud = smoothstep(0.5, 0.8, n) * smoothstep(0.0, 0.25, height);
        colour = mix(colour, vec3(1.0), cloud * 0.85);
    }
    float sun = max(dot(dir, -uSunDirection), 0.0);
    float s4 = sun * sun;
    s4 *= s4;
    float s16 = s4 * s4;
    float s128 = s16 * s16;
    s128 *= s128;
    s128 *= s128;
    colour += uSunColor * (s128 * s128 * s128 * s16 * 2.0 + s4 * s4 * s4 * 0.15);
    fragColor = vec4(colour, 1.0);
}
)";

const char* const quadVertex = R"(precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The quads: uCoverage says the font atlas (one channel of coverage). The colour goes out
// premultiplied, like the sprite textures are stored.
const char* const quadFragment = R"(precision mediump float;
uniform sampler2D uTexture;
uniform bool uCoverage;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    float alpha = vColor.a * (uCoverage ? texel.r : texel.a);
    vec3 colour = uCoverage ? vColor.rgb : vColor.rgb * texel.rgb;
    fragColor = vec4(uCoverage ? colour * alpha : colour * vColor.a, alpha);
}
)";

#undef LANECHASE_PLACE_VERTEX

}  // namespace GlesShaders

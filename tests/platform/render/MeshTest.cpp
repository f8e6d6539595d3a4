/*
 * Feeds Mesh::Problem() one small skinned triangle, damaged in a different way for each case, and
 * compares the text it returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Mesh.h"

namespace {
Mesh Triangle() {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.uv = {{0, 0}, {1, 0}, {0, 1}};
    // The order 0, 2, 1 matches the normals: (0, 1, 0) cross (1, 0, 0) is (0, 0, -1).
    m.indices = {0, 2, 1};
    m.boneWeights.resize(3);
    // Slot 0 carries the full weight and the other three carry none, which the last two cases rely
    // on.
    for (BoneWeight& w : m.boneWeights) w.weight = {1, 0, 0, 0};
    m.bindPoses = {Matrix4x4(1)};
    return m;
}
}  // namespace

TEST(Mesh, ProblemNamesWhatWouldReadPastAnArray) {
    struct Case {
        const char* what;
        std::function<void(Mesh&)> spoil;
        std::string problem;
    };
    // With three vertices the highest valid index is 2, so 3 fails, and a fourth index leaves a
    // partial triangle. One bind pose allows only bone 0: naming bone 1 in slot 0 fails because
    // its weight is 1, while bone 9 in slot 3 passes because its weight is 0.
    const Case cases[] = {
        {"sound", [](Mesh&) {}, ""},
        {"rigid, no extras",
         [](Mesh& m) {
             m.normals.clear();
             m.uv.clear();
             m.boneWeights.clear();
             m.bindPoses.clear();
         },
         ""},
        {"short normals", [](Mesh& m) { m.normals.pop_back(); },
         "normals do not match the vertices"},
        {"long uvs", [](Mesh& m) { m.uv.push_back({}); }, "uvs do not match the vertices"},
        {"broken triangle", [](Mesh& m) { m.indices.push_back(0); },
         "indices are not whole triangles"},
        {"index past the end", [](Mesh& m) { m.indices[1] = 3; },
         "an index is past the last vertex"},
        {"short weights", [](Mesh& m) { m.boneWeights.pop_back(); },
         "bone weights do not match the vertices"},
        {"weighted bone without bind pose", [](Mesh& m) { m.boneWeights[2].boneIndex[0] = 1; },
         "a bone weight names a bone without a bind pose"},
        {"unweighted slot may name any bone", [](Mesh& m) { m.boneWeights[2].boneIndex[3] = 9; },
         ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a new triangle, so damage does not carry over.
        Mesh m = Triangle();
        c.spoil(m);
        EXPECT_EQ(m.Problem(), c.problem) << c.what;
    }
}

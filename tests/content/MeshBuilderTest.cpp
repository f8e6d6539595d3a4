// The low-poly ball: its corners lie on the ellipsoid asked for and its faces look outwards.
#include <gtest/gtest.h>

#include "content/MeshBuilder.h"

namespace {
TEST(MeshBuilder, BallCornersLieOnTheEllipsoidAndFacesLookOut) {
    const Vector3 centre(1, 2, 3), radii(0.5f, 1, 0.25f);
    const auto mesh = MeshBuilder().Ball(centre, radii).Finish("Ball");
    ASSERT_FALSE(mesh->indices.empty());
    Vector3 low(1e9f), high(-1e9f);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3 q = (mesh->vertices[i] - centre) / radii;
        EXPECT_NEAR(glm::length(q), 1, 1e-4f);
        EXPECT_GT(glm::dot(mesh->normals[i], mesh->vertices[i] - centre), 0);
        low = glm::min(low, mesh->vertices[i]);
        high = glm::max(high, mesh->vertices[i]);
    }
    EXPECT_NEAR(high.y - low.y, 2 * radii.y, 1e-4f);
    EXPECT_GT(high.x - low.x, 1.8f * radii.x);
}
}  // namespace

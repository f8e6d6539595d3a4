#pragma once
// The game's scene at the menu of a level, with templates of the tests' own for the pieces whose
// timing they measure, and helpers to touch pieces from either side of a contact.
#include <string_view>

#include "GameSceneTest.h"

class Collider;

class CourseObjectTest : public GameSceneTest {
  protected:
    void SetUp() override;

    // A collider on `layer`, far from everything, to name as the other side of a contact.
    Collider& Visitor(int layer);
    // A copy of `path` placed in the level container at `position`.
    GameObject& InLevel(std::string_view path, const Vector3& position = Vector3(0, 0, 0));
    void Frames(int count, float realDelta = 1.0f / 60.0f);
    int Status() const;
    void SetStatus(int status);
    // Direct children of the level container copied from `path`.
    int CopiesInLevel(std::string_view path) const;
    // Root objects copied from `path`.
    int CopiesAtTop(std::string_view path) const;
};

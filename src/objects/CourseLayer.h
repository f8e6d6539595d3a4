#pragma once
// The physics layers the course objects' contact handlers tell apart.
class CourseLayer {
  public:
    CourseLayer() = delete;

    static constexpr int Scenery = 0;
    static constexpr int Player = 3;
    static constexpr int Enemy = 6;
    static constexpr int Obstacle = 7;
};

#pragma once
// The numbers that the runners, the course pieces and the content agree on.
#include <cstdint>

// The body shapes: indexes of Data::TransformNames.
struct TransformId {
    static constexpr int32_t Normal = 0;
    static constexpr int32_t Short = 1;
    static constexpr int32_t Tall = 2;
    static constexpr int32_t Thin = 3;
    static constexpr int32_t Fat = 4;
    static constexpr int32_t LongHand = 5;
    static constexpr int32_t Winged = 6;
};

// The physics layers that contact handlers tell apart; the content adds layers of its own.
struct GameLayer {
    static constexpr int Scenery = 0;
    static constexpr int Player = 3;
    static constexpr int Preview = 5;
    static constexpr int Enemy = 6;
    static constexpr int Obstacle = 7;
};

// Values of the runners' integer animation parameter "Status".
struct PlayerStatus {
    static constexpr int Idle = 0;
    static constexpr int Run = 1;
    static constexpr int Strike = 2;
    static constexpr int FinalAttack = 3;
    static constexpr int SpecialMove = 4;
};

struct EnemyStatus {
    static constexpr int Run = 0;
    static constexpr int Attack = 1;
    static constexpr int Struck = 2;
};

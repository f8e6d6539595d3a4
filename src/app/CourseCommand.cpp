#include <iostream>
#include <limits>

#include "Command.h"
#include "session/GameSession.h"
#include "tools/CourseInspector.h"

namespace {
int Course(Args& args) {
    CourseInspector::Options options;
    std::optional<long> level = args.Integer("--level", 1, std::numeric_limits<int32_t>::max());
    std::optional<uint32_t> seed = args.Seed();
    options.summary = args.Flag("--summary");
    args.Finish();
    if (!level) throw UsageError{"--level is required"};
    if (!seed) throw UsageError{"--seed is required"};
    options.level = static_cast<int32_t>(*level);
    options.seed = *seed;

    GameSession session(options.seed, GameSession::NewRecord(options.level));
    CourseInspector::Write(std::cout, options, session.scene(), session.BuildHeadless());
    std::cout.flush();
    return std::cout ? 0 : 1;
}
}  // namespace

extern const Command CourseCommand{
    "course", "course --level L --seed S [--summary]",
    "print the course of level L for seed S as JSON Lines, as the game builds it", Course};

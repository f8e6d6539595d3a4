/*
 * Builds one level headless from a new record at that level, inspects the course, and either draws
 * it into a PNG or writes it to standard output. The options are checked and their conflicts
 * thrown as errors before the session is made, so bad input costs no level build. A failed write
 * gives status 1.
 */
#include <cstdio>
#include <iostream>
#include <limits>

#include "Command.h"
#include "session/GameSession.h"
#include "tools/CourseInspector.h"
#include "tools/CourseMap.h"

namespace {
int Course(Args& args) {
    CourseInspector::Options options;
    std::optional<long> level = args.Integer("--level", 1, std::numeric_limits<int32_t>::max());
    std::optional<uint32_t> seed = args.Seed();
    options.summary = args.Flag("--summary");
    const std::optional<std::string> png = args.Value("--png");
    // Comes before the checks for required options, so --help alone gets the usage and not a
    // complaint about --level.
    args.Finish();
    if (!level) throw UsageError{"--level is required"};
    if (!seed) throw UsageError{"--seed is required"};
    if (png && options.summary) throw UsageError{"--summary prints lines, --png draws; give one"};
    // Five characters is the shortest name with something before the extension: "a.png" passes,
    // ".png" does not.
    if (png && (png->size() < 5 || !png->ends_with(".png")))
        throw UsageError{"--png takes the name of a .png file, not '" + *png + "'"};
    if (png) CheckOutput(*png);
    options.level = static_cast<int32_t>(*level);
    options.seed = *seed;

    GameSession session(options.seed, GameSession::NewRecord(options.level));
    const CoursePlan plan =
        CourseInspector::Inspect(options, session.scene(), session.BuildHeadless());
    if (png) {
        std::string error;
        if (!CourseMap(plan).Draw().WritePng(*png, error)) {
            std::fprintf(stderr, "lanechase course: cannot write %s: %s\n", png->c_str(),
                         error.c_str());
            return 1;
        }
        return 0;
    }
    CourseInspector::Write(std::cout, plan, options.summary);
    // Flushed before the stream is tested, so a write that fails only when the buffer empties
    // still gives status 1.
    std::cout.flush();
    return std::cout ? 0 : 1;
}
}  // namespace

extern const Command CourseCommand{
    "course", "course --level L --seed S [--summary | --png FILE.png]",
    "print the course of level L for seed S as JSON Lines, as the game builds it, or draw it "
    "from above into a PNG",
    Course};

#pragma once
// The subcommands of `lanechase`. Each lives in a file of its own and is listed in main.cpp.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Assists.h"

// Thrown for bad command-line input; main prints the message and exits with status 2.
struct UsageError {
    std::string message;
};

// Thrown when a file to write cannot be written there; main prints the message and exits with
// status 1.
struct OutputError {
    std::string message;
};

// Before any work: `path` must be a file the command may write, a regular file (through any
// symbolic links) or a new one in a folder that is there; else throws OutputError.
void CheckOutput(const std::string& path);

// Thrown by Args::Finish when --help was given with nothing wrong beside it; main prints the
// command's usage and exits with status 0.
struct HelpRequest {};

// Options of the form --name VALUE and bare --flag, after the subcommand's own words. Each may
// be given once, unless taken with Values; a value is neither empty nor a word starting with
// "--". --help may stand among any of them.
class Args {
  public:
    explicit Args(std::vector<std::string> words);

    bool Flag(std::string_view name);
    std::optional<std::string> Value(std::string_view name);
    // Every value of an option that may be given again and again, in order.
    std::vector<std::string> Values(std::string_view name);
    std::optional<int64_t> Integer(std::string_view name, int64_t min, int64_t max);
    // --seed S: a course's seed, 0 to maxSeed.
    std::optional<uint32_t> Seed();
    static constexpr int64_t maxSeed = std::numeric_limits<uint32_t>::max();
    // --quality N: a rung of drawing quality to hold, 0 (the floor) to QualityLadder::top.
    std::optional<int> Quality();
    // --assist LIST: the assists to play with, comma-separated: `help` (steering help) and
    // `sensitivity=X` (X from Assists::minSensitivity to maxSensitivity), or `off` alone.
    std::optional<Assists> Assist();
    // A whole number from min to max, written out in full; none for anything else.
    static std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max);
    // The next word that is not an option, if any.
    std::optional<std::string> Positional();
    // Fails on anything not taken by the calls above; then answers --help, if given.
    void Finish() const;

  private:
    std::vector<std::string> words_;
    bool help_;
};

// A headless level that takes longer than this (ten minutes of frames) has got stuck.
inline constexpr long framesPerLevel = 36'000;

struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    int (*run)(Args& args);
};

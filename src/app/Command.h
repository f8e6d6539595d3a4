#pragma once
// The subcommands of `lanechase`. Each lives in a file of its own and is listed in main.cpp.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Thrown for bad command-line input; main prints the message and exits with status 2.
struct UsageError {
    std::string message;
};

// Options of the form --name VALUE and bare --flag, after the subcommand's own words.
class Args {
  public:
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}

    bool Flag(std::string_view name);
    std::optional<std::string> Value(std::string_view name);
    std::optional<int64_t> Integer(std::string_view name, int64_t min, int64_t max);
    // --seed S: a course's seed, 0 to maxSeed.
    std::optional<uint32_t> Seed();
    static constexpr int64_t maxSeed = std::numeric_limits<uint32_t>::max();
    // A whole number from min to max, written out in full; none for anything else.
    static std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max);
    // The next word that is not an option, if any.
    std::optional<std::string> Positional();
    // Fails on anything not taken by the calls above.
    void Finish() const;

  private:
    std::vector<std::string> words_;
};

struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    int (*run)(Args& args);
};

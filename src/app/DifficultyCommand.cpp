// `lanechase difficulty`: how often the autopilot wins each level with a person's hand, and how
// often it is slowed on the way. Every game is one level started from a save at that level kept
// in memory (the player's save is never read or written), played by the autopilot in a process
// of its own: the game's statics are process-wide, and the games run side by side on every core.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Command.h"
#include "autopilot/Autopilot.h"
#include "autopilot/LevelWatch.h"
#include "platform/host/HeadlessHost.h"
#include "session/GameSession.h"

namespace {
// Chosen hands are passed around as indexes into the table below, which supplies the name to match
// and print as well as the hand to play.
struct NamedHand {
    std::string_view name;
    Hand hand;
};
// A person's hand on a phone: a fifth of a second to react, a thumb that slides at most
// 2,000 canvas pixels a second, and an aim that misses by about 1 mm (20 canvas pixels) when
// careful, or by 3 mm when relaxed.
constexpr std::array<NamedHand, 3> Hands{{
    {"perfect", {}},
    {"careful", {0.2f, 20, 2000}},
    {"relaxed", {0.2f, 60, 2000}},
}};

// One level for one child process to play; `hand` is an index into Hands.
struct Game {
    Assists assists;
    size_t hand;
    int32_t level;
    uint32_t seed;
};

// Sums for one hand at one level. Only games that ended are counted, so crashed or stuck ones do
// not lower the win rate.
struct Tally {
    int games = 0;
    int wins = 0;
    int hits = 0;
};

// Keeps empty items: "1,,2" gives "1", "" and "2", and an empty list gives one empty item. The
// callers then refuse the empty item as they would any other bad one.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1) {
        items.push_back(list.substr(start, comma - start));
    }
    items.push_back(list.substr(start));
    return items;
}

std::vector<int32_t> Levels(const std::optional<std::string>& given) {
    const std::string what = "--levels takes levels from 1 to " +
                             std::to_string(std::numeric_limits<int32_t>::max()) +
                             " separated by commas";
    std::vector<int32_t> levels;
    for (const std::string& item : Split(given.value_or("1,2,3,5,8,12"))) {
        const std::optional<int64_t> level =
            Args::ParseInteger(item, 1, std::numeric_limits<int32_t>::max());
        if (!level) throw UsageError{what + ", not '" + item + "'"};
        // Results are keyed by hand and level, so a level named twice would play the same seeds
        // twice into one cell and print that cell twice.
        for (int32_t earlier : levels) {
            if (earlier == *level) throw UsageError{"--levels names " + item + " twice"};
        }
        levels.push_back(static_cast<int32_t>(*level));
    }
    return levels;
}

std::vector<size_t> ChosenHands(const std::optional<std::string>& given) {
    std::vector<size_t> chosen;
    for (const std::string& item : Split(given.value_or("perfect,careful,relaxed"))) {
        // One past the last index stands for no match.
        size_t found = Hands.size();
        for (size_t h = 0; h < Hands.size(); ++h) {
            if (Hands[h].name == item) found = h;
        }
        if (found == Hands.size()) {
            throw UsageError{
                "--hands takes perfect, careful or relaxed separated by commas, not '" + item +
                "'"};
        }
        for (size_t earlier : chosen) {
            if (earlier == found) throw UsageError{"--hands names " + item + " twice"};
        }
        chosen.push_back(found);
    }
    return chosen;
}

// The level as the autopilot plays it, or none when it does not end in time.
std::optional<LevelRecord> Play(const Game& game) {
    GameSession session(game.seed, GameSession::NewRecord(game.level));
    session.game().state.assists = game.assists;
    // It sizes up the bodies from the templates the session has registered.
    Autopilot pilot(session.game(), true, Hands[game.hand].hand, game.seed);
    HeadlessHost& host = session.BuildHeadless();
    host.SetInputSource([&pilot](long frame) { pilot.Act(frame); });
    LevelWatch watch(session.game());
    while (host.frame() < framesPerLevel) {
        host.RunFrame();
        if (std::optional<LevelRecord> played = watch.Observe(host.frame() - 1)) return played;
    }
    return std::nullopt;
}

// Plays `game` in a child process that writes "WON HITS" to the pipe it returns, or nothing
// when the level did not end.
std::optional<std::pair<pid_t, int>> Start(const Game& game) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(ends[0]);
        const std::optional<LevelRecord> played = Play(game);
        // dprintf writes straight to the descriptor, so the line does not sit in a stdio buffer
        // that _exit would drop.
        if (played) dprintf(ends[1], "%d %d\n", played->won ? 1 : 0, played->obstaclesHit);
        // _exit skips the exit handlers and static destructors the child inherited from the
        // parent.
        _exit(played ? 0 : 1);
    }
    // The parent's copy of the write end must go, or Collect's read would never reach the end of
    // the data. Closing it before the next fork also keeps later children from inheriting it.
    close(ends[1]);
    return std::pair{child, ends[0]};
}

// What a finished child wrote, or none.
std::optional<std::pair<bool, int>> Collect(int from) {
    std::array<char, 64> text{};
    size_t length = 0;
    // Reads at most 63 of the 64 bytes. The array starts zeroed, so the text stays terminated for
    // sscanf.
    for (ssize_t n; length + 1 < text.size() &&
                    (n = read(from, text.data() + length, text.size() - 1 - length)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        length += static_cast<size_t>(n);
    }
    close(from);
    int won = 0;
    int hits = 0;
    // "1 3" becomes a win with three hits. A child whose level did not end wrote nothing, which
    // matches no number and gives none.
    if (std::sscanf(text.data(), "%d %d", &won, &hits) != 2) return std::nullopt;
    return std::pair{won == 1, hits};
}

std::string Describe(const Hand& hand) {
    if (hand.Perfect()) return "no delay, exact aim, no speed limit";
    char text[96];
    // The careful hand reads "200 ms, 20 px, 2000 px/s".
    std::snprintf(text, sizeof text, "%.0f ms, %.0f px, %.0f px/s", hand.reaction * 1000,
                  hand.aimNoise, hand.fingerSpeed);
    return text;
}

std::string Describe(const Assists& assists) {
    if (assists.Off()) return "no assists";
    char text[64];
    std::snprintf(text, sizeof text, "steering help %s, sensitivity %g",
                  assists.steeringHelp ? "on" : "off", assists.sensitivity);
    return text;
}

int Difficulty(Args& args) {
    const long seeds = args.Integer("--seeds", 1, 100'000).value_or(20);
    const std::vector<int32_t> levels = Levels(args.Value("--levels"));
    const std::vector<size_t> hands = ChosenHands(args.Value("--hands"));
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when the number of cores is unknown; one job is used then.
    const long jobs = args.Integer("--jobs", 1, 1024).value_or(cores > 0 ? cores : 1);
    const Assists assists = args.Assist().value_or(Assists{});
    args.Finish();

    // The full grid of hands, levels and seeds: by default 3 hands, 6 levels and 20 seeds make 360
    // games.
    std::vector<Game> games;
    for (size_t hand : hands) {
        for (int32_t level : levels) {
            for (long seed = 1; seed <= seeds; ++seed) {
                games.push_back({assists, hand, level, static_cast<uint32_t>(seed)});
            }
        }
    }
    std::map<std::pair<size_t, int32_t>, Tally> tallies;
    // Maps each live child to its game's index in `games` and the read end of its pipe.
    std::map<pid_t, std::pair<size_t, int>> running;
    size_t next = 0;
    int failed = 0;
    const auto fail = [&failed](const Game& g, const char* why) {
        std::fprintf(stderr, "lanechase difficulty: %s at level %d, seed %u: %s\n",
                     Hands[g.hand].name.data(), g.level, g.seed, why);
        ++failed;
    };
    // Fills the free job slots, then waits for a child to end and books its result, until no game
    // is left to start or finish.
    while (next < games.size() || !running.empty()) {
        while (next < games.size() && static_cast<long>(running.size()) < jobs) {
            const std::optional<std::pair<pid_t, int>> started = Start(games[next]);
            if (!started) {
                // While other games are running, a failed start is not counted as a failure:
                // `next` stays put, and the same game is tried again after a child ends.
                if (running.empty()) {
                    fail(games[next], "no process could be started");
                    ++next;
                }
                break;
            }
            running[started->first] = {next++, started->second};
        }
        int status = 0;
        // Waits for whichever child ends first. Results go to a cell by hand and level, so the
        // finishing order does not change the table.
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const auto it = running.find(done);
        if (it == running.end()) continue;
        const Game& game = games[it->second.first];
        // The child has already ended, but the pipe still holds its line, which is short enough to
        // fit without a reader.
        const std::optional<std::pair<bool, int>> result = Collect(it->second.second);
        running.erase(it);
        // Checked before the result, so a game killed by a signal counts as crashed even if it had
        // written its line.
        if (!WIFEXITED(status)) {
            fail(game, "the game crashed");
        } else if (!result) {
            fail(game, "the level did not end within ten minutes");
        } else {
            Tally& t = tallies[{game.hand, game.level}];
            ++t.games;
            t.wins += result->first ? 1 : 0;
            t.hits += result->second;
        }
    }

    std::printf(
        "Win rate and mean hits of the autopilot, %ld seeds (1 to %ld) a level, each "
        "level played from a save at that level, %s.\n\n| hand |",
        seeds, seeds, Describe(assists).c_str());
    for (int32_t level : levels) std::printf(" L%d |", level);
    std::printf("\n|---|");
    for (size_t i = 0; i < levels.size(); ++i) std::printf("---|");
    std::printf("\n");
    for (size_t hand : hands) {
        std::printf("| %s (%s) |", Hands[hand].name.data(), Describe(Hands[hand].hand).c_str());
        for (int32_t level : levels) {
            // Looking up a pair with no finished game creates an empty tally, shown as a dash to
            // avoid dividing by zero.
            const Tally& t = tallies[{hand, level}];
            if (t.games == 0) {
                std::printf(" - |");
            } else {
                // 15 wins and 7 hits in 20 games print as "75% 0.35".
                std::printf(" %.0f%% %.2f |", 100.0 * t.wins / t.games,
                            static_cast<double>(t.hits) / t.games);
            }
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    // The table is printed even when some games failed; the status then tells that it is
    // incomplete.
    return failed > 0 ? 1 : 0;
}
}  // namespace

extern const Command DifficultyCommand{
    "difficulty",
    "difficulty [--seeds N] [--levels L,L,...] [--hands H,H,...] [--jobs N] "
    "[--assist help,sensitivity=X]",
    "the autopilot's win rate and mean hits per level with a perfect, careful and relaxed hand, "
    "each game from a save at its level in memory, on every core, with the assists given",
    Difficulty};

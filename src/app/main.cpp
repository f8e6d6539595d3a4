#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Command.h"
#include "DataDirOption.h"

extern const Command PlayCommand;
extern const Command SaveCommand;
extern const Command CourseCommand;
extern const Command ScreenshotCommand;
extern const Command DifficultyCommand;
extern const Command ReplayCommand;
extern const Command IconCommand;

namespace {
const Command* const Commands[] = {&PlayCommand,       &SaveCommand,       &CourseCommand,
                                   &ScreenshotCommand, &DifficultyCommand, &ReplayCommand,
                                   &IconCommand};

void PrintHelp(std::FILE* to) {
    std::fprintf(to, "usage: lanechase COMMAND [OPTIONS]\n\ncommands:\n");
    for (const Command* c : Commands) {
        std::fprintf(to, "  %-60.*s %.*s\n", static_cast<int>(c->usage.size()), c->usage.data(),
                     static_cast<int>(c->summary.size()), c->summary.data());
    }
    std::fprintf(
        to, "\n  --help                                                       show this list\n");
    std::fprintf(to,
                 "  --data-dir DIR (after any command)                           keep the "
                 "player's files in DIR\n");
}

// A command's status, made 1 if what it wrote to standard output did not all get there (a full
// disk, a closed pipe, a file over its size limit), which it says; with the reason when this last
// flush is the write that failed.
int Flushed(const std::string& who, int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int code = errno;
    std::fprintf(stderr, "%s: cannot write the standard output%s%s\n", who.c_str(),
                 code ? ": " : "", code ? std::strerror(code) : "");
    return status == 0 ? 1 : status;
}
}  // namespace

int main(int argc, char** argv) {
    // A write past the file size limit then fails with its error, which the writer says, instead
    // of killing the program without a word.
    signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        PrintHelp(stderr);
        return 2;
    }
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        if (words.size() > 1) {
            std::fprintf(stderr,
                         "lanechase: %s takes nothing after it, not '%s' (a command's own: "
                         "lanechase COMMAND --help)\n",
                         words[0].c_str(), words[1].c_str());
            return 2;
        }
        PrintHelp(stdout);
        return Flushed("lanechase", 0);
    }
    for (const Command* c : Commands) {
        if (words[0] != c->name) continue;
        const auto usage = [c](std::FILE* to) {
            std::fprintf(to, "usage: lanechase %.*s\n", static_cast<int>(c->usage.size()),
                         c->usage.data());
        };
        try {
            Args args(std::vector<std::string>(words.begin() + 1, words.end()));
            ApplyDataDirOption(args);
            return Flushed("lanechase " + std::string(c->name), c->run(args));
        } catch (const HelpRequest&) {
            usage(stdout);
            return Flushed("lanechase " + std::string(c->name), 0);
        } catch (const OutputError& e) {
            std::fprintf(stderr, "lanechase %s: %s\n", c->name.data(), e.message.c_str());
            return 1;
        } catch (const UsageError& e) {
            std::fprintf(stderr, "lanechase %s: %s\n", c->name.data(), e.message.c_str());
            usage(stderr);
            return 2;
        }
    }
    std::fprintf(stderr, "lanechase: unknown command '%s' (see lanechase --help)\n",
                 words[0].c_str());
    return 2;
}

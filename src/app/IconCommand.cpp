/*
 * Paints the icon in memory at the asked size and writes it to the path given with --out. The size
 * falls back to 512 when --size is absent, and a failed write is said on standard error with
 * status 1.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "PngFile.h"
#include "content/Content.h"

namespace {
constexpr int smallest = 16, largest = 1024, usual = 512;

int Icon(Args& args) {
    const std::optional<std::string> out = args.Value("--out");
    const int size = static_cast<int>(args.Integer("--size", smallest, largest).value_or(usual));
    const bool maskable = args.Flag("--maskable");
    args.Finish();
    if (!out) throw UsageError{"--out FILE.png is needed"};
    // The path is checked before the painting, so a bad one is met before that work is spent.
    CheckOutput(*out);
    const std::vector<uint8_t> pixels = Content::PaintIcon(size, maskable);
    std::string error;
    if (!WritePng(*out, size, size, pixels, error)) {
        std::fprintf(stderr, "lanechase icon: cannot write %s: %s\n", out->c_str(), error.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

extern const Command IconCommand{
    "icon", "icon --out FILE.png [--size N] [--maskable]",
    "paint the game's icon to a PNG, N pixels square (16 to 1024, default 512); --maskable fills "
    "the square for launchers that cut their own shape",
    Icon};

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "content/Content.h"

namespace {
constexpr int smallest = 16, largest = 1024, usual = 512;

int Icon(Args& args) {
    const std::optional<std::string> out = args.Value("--out");
    const int size = static_cast<int>(args.Integer("--size", smallest, largest).value_or(usual));
    const bool maskable = args.Flag("--maskable");
    args.Finish();
    if (!out) throw UsageError{"--out FILE.png is needed"};
    const std::vector<uint8_t> pixels = Content::PaintIcon(size, maskable);
    if (!stbi_write_png(out->c_str(), size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "lanechase icon: cannot write '%s'\n", out->c_str());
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

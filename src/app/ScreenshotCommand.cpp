/*
 * Plays a game without a window and draws its last moment to a PNG. Screenshot reads the options,
 * refuses bad ones by throwing UsageError, then picks the record to play, makes an offscreen
 * surface and builds a session whose headless host runs the frames. Taps come first, then the wait
 * for --after, then the --frames count or the staging of a pass, and a single render takes the
 * scene as it then stands. The failures it checks for after the options print a line to stderr and
 * return 1.
 */
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Command.h"
#include "DataDirOption.h"
#include "PassStage.h"
#include "PngFile.h"
#include "autopilot/Autopilot.h"
#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/OffscreenSurface.h"
#include "platform/input/Input.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/QualityLadder.h"
#include "platform/storage/Storage.h"
#include "platform/ui/RectTransform.h"
#include "record/BestRuns.h"
#include "record/Ghost.h"
#include "session/GameSession.h"

namespace {
// A control or screen that has not come up in ten minutes of game never will.
constexpr long waitLimit = 36'000;
// A control is tapped once it has been shown this many frames, as a person looks first.
constexpr long lookFrames = 10;
// Both bounds are themselves allowed, and they hold for each side alone: 16x8192 passes, 15x960
// does not.
constexpr int smallest = 16, largest = 8192;

struct Size {
    int width, height;
};

// Splits at the first 'x' and needs each number to fill its whole part. "540x960" gives 540 and
// 960; "540x", "x960" and "540x960x2" are refused.
Size ParseSize(const std::string& text) {
    const auto bad = [&text] {
        return UsageError{"--size takes WIDTHxHEIGHT, each from " + std::to_string(smallest) +
                          " to " + std::to_string(largest) + ", not '" + text + "'"};
    };
    const size_t x = text.find('x');
    if (x == std::string::npos) throw bad();
    Size size{0, 0};
    const char* end = text.data() + text.size();
    // std::from_chars skips no spaces, and reports an empty part or a number too big for int in
    // its error code. It stops without an error at the first character that is no digit, so the
    // end pointers are compared too: for "54ax960" the width reads 54 but ends at the 'a', short
    // of the 'x'.
    auto [widthEnd, e1] = std::from_chars(text.data(), text.data() + x, size.width);
    auto [heightEnd, e2] = std::from_chars(text.data() + x + 1, end, size.height);
    if (e1 != std::errc() || widthEnd != text.data() + x || e2 != std::errc() || heightEnd != end)
        throw bad();
    // A minus sign does parse, so "-540x960" gets this far and is refused by the range.
    for (int side : {size.width, size.height}) {
        if (side < smallest || side > largest) throw bad();
    }
    return size;
}

// Runs frames until the object at `path` is shown (active in the scene) after a frame; false
// if it never is. Before the first frame nothing counts: start-up hides what it hides then.
bool RunUntilShown(HeadlessHost& host, Scene& scene, const std::string& path) {
    return host.RunUntil([&] { return scene.Find(path) != nullptr; }, waitLimit);
}

// Taps a control of the UI at its centre, once it has been shown for a moment.
void Tap(HeadlessHost& host, Scene& scene, const std::string& path) {
    if (!RunUntilShown(host, scene, path))
        throw std::runtime_error("'" + path + "' to tap was not shown within " +
                                 std::to_string(waitLimit) + " frames");
    host.Run(lookFrames);
    // Looked up only after the waiting frames, because the control may have gone in the meantime.
    // A missing control and one without a RectTransform both leave `rect` null and end in the same
    // error.
    const GameObject* control = scene.Find(path);
    const RectTransform* rect = control ? control->GetComponent<RectTransform>() : nullptr;
    if (!rect) throw std::runtime_error("'" + path + "' is no control of the UI to tap");
    // Press and release each get a frame of their own, so the game sees the finger down before it
    // sees it lifted, and the release is handled before the next tap starts. A tap thus takes 10 +
    // 1 + 1 = 12 frames beyond the wait for its control.
    Input::Down(0, rect->screenRect().center());
    host.RunFrame();
    Input::Up(0);
    host.RunFrame();
}

// The record the shot plays: a new player's at `level` if given, else the save of the data
// folder the command line names (a new player's if it has none), else a new player's; kept in
// memory, so nothing is written. None, with `error`, when that save is there and does not read.
std::optional<PlayerData> Record(std::optional<long> level, std::string& error) {
    // The level outranks a named data folder. The cast loses nothing, as the option is read with
    // int32_t's maximum as its upper limit.
    if (level) return GameSession::NewRecord(static_cast<int32_t>(*level));
    if (!DataDirGiven()) return PlayerData();
    std::optional<std::string> folder = Storage::FindDataFolder(error);
    if (!folder) return std::nullopt;
    const std::string path = *folder + "/" + std::string(SaveSystem::FileName);
    std::vector<uint8_t> bytes;
    switch (Storage::ReadFile(path, NrbfReader::MaxBytes, bytes, error)) {
        case Storage::ReadResult::Missing:
            return PlayerData();
        case Storage::ReadResult::Read:
            break;
        case Storage::ReadResult::Denied:
        case Storage::ReadResult::Failed:
            return std::nullopt;
    }
    std::optional<PlayerData> save = SaveSystem::Decode(bytes, error);
    // The right side is built before the assignment, so the decoder's reason survives at the end
    // of the new message.
    if (!save) error = path + " is not a readable save: " + error;
    return save;
}

int Screenshot(Args& args) {
    const std::optional<std::string> out = args.Value("--out");
    const std::optional<long> frames = args.Integer("--frames", 0, 100'000'000);
    const std::optional<std::string> scriptPath = args.Value("--script");
    const bool autopilot = args.Flag("--autopilot");
    // Without --seed the session gets 0 rather than a clock value, so repeating a command starts
    // from the same seed.
    const std::optional<uint32_t> seed = args.Seed();
    const std::optional<std::string> sizeText = args.Value("--size");
    const std::vector<std::string> taps = args.Values("--tap");
    const std::optional<std::string> after = args.Value("--after");
    const std::optional<int> quality = args.Quality();
    const bool withGhost = args.Flag("--ghost");
    const std::optional<long> level =
        args.Integer("--level", 1, std::numeric_limits<int32_t>::max());
    const std::optional<std::string> passText = args.Value("--pass");
    args.Finish();
    if (!out) throw UsageError{"--out FILE.png is needed"};
    // The length check refuses a bare ".png", which has four characters; "a.png" is the shortest
    // name taken.
    if (out->size() < 5 || !out->ends_with(".png"))
        throw UsageError{"--out takes the name of a .png file, not '" + *out + "'"};
    CheckOutput(*out);
    // Counts kinds of input, not options: two --tap make 1 and pass, while --tap with --autopilot
    // makes 2.
    if (int(autopilot) + int(scriptPath.has_value()) + int(!taps.empty()) > 1)
        throw UsageError{"--autopilot, --script and --tap all touch the screen; give one of them"};
    std::optional<PassStage> pass;
    if (passText) {
        if (autopilot || scriptPath || after || withGhost)
            throw UsageError{
                "--pass stages its own still after the taps; it takes no "
                "--autopilot, --script, --after or --ghost"};
        pass = PassStage::Parse(*passText);
    }
    const Size size = sizeText ? ParseSize(*sizeText) : Size{540, 960};
    TouchScript script;
    if (scriptPath) {
        std::string error;
        std::optional<TouchScript> read = TouchScript::Read(*scriptPath, error);
        if (!read) throw UsageError{error};
        script = std::move(*read);
    }

    std::string error;
    std::optional<PlayerData> record = Record(level, error);
    if (!record) {
        std::fprintf(stderr, "lanechase screenshot: %s\n", error.c_str());
        return 1;
    }
    // The level comes from the chosen record, so with --level 7 it is level 7 that needs a best
    // run.
    if (withGhost && !BestRuns::Load(record->currentLevel)) {
        std::fprintf(stderr,
                     "lanechase screenshot: --ghost: no best run of level %d is kept in %s\n",
                     record->currentLevel,
                     Storage::FindDataFolder(error).value_or("the data folder").c_str());
        return 1;
    }
    // Declared before the session and the renderer, so it is destroyed after both; it must last
    // until the pixels are read.
    std::unique_ptr<OffscreenSurface> surface =
        OffscreenSurface::Create(size.width, size.height, error);
    if (!surface) {
        std::fprintf(stderr, "lanechase screenshot: no OpenGL ES 3.0 to draw with: %s\n",
                     error.c_str());
        return 1;
    }
    // A shot leaves the player's save alone: the record is kept in memory.
    GameSession session(seed.value_or(0), std::move(*record));
    HeadlessHost& host = session.BuildHeadless(size.width, size.height);
    Scene& scene = session.scene();
    host.SetScript(std::move(script));
    std::unique_ptr<Autopilot> pilot;
    if (autopilot) pilot = std::make_unique<Autopilot>(session.game());
    Ghost ghost(session.game());
    if (pilot || withGhost) {
        // The callback holds `ghost` and `pilot` by reference, so both must outlive the last frame
        // run. It is set before the taps, so it also serves the frames spent on them and on
        // --after.
        host.SetInputSource([&](long frame) {
            if (withGhost) ghost.Follow();
            if (pilot) pilot->Act(frame);
        });
    }

    try {
        for (const std::string& tap : taps) Tap(host, scene, tap);
        if (after && !RunUntilShown(host, scene, *after))
            throw std::runtime_error("'" + *after + "' was not shown within " +
                                     std::to_string(waitLimit) + " frames");
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "lanechase screenshot: %s\n", e.what());
        return 1;
    }
    if (pass) {
        pass->Stage(host, scene, frames.value_or(1));
    } else {
        // Counted from the end of the taps and the --after wait, so the total printed below can
        // exceed --frames. With 0 no further frame runs, and the scene is drawn as those steps
        // left it.
        host.Run(frames.value_or(1));
    }

    GlesRenderer renderer;
    renderer.Render(scene, size.width, size.height,
                    QualityLadder::Rung(quality.value_or(QualityLadder::top)));
    const std::vector<uint8_t> pixels = surface->ReadPixels();
    if (!WritePng(*out, size.width, size.height, pixels, error)) {
        std::fprintf(stderr, "lanechase screenshot: cannot write %s: %s\n", out->c_str(),
                     error.c_str());
        return 1;
    }
    // Render is called once, so these counts are those of the picture alone.
    const DrawStats& stats = renderer.stats();
    std::printf("%s: %dx%d after %ld frames, %d draw calls (%d shadow, %d scene, %d UI)\n",
                out->c_str(), size.width, size.height, host.frame(), stats.drawCalls,
                stats.shadowDrawCalls, stats.sceneDrawCalls, stats.uiDrawCalls);
    return 0;
}
}  // namespace

// A const at namespace scope is private to its file by default; extern lets other files refer to
// it.
extern const Command ScreenshotCommand{
    "screenshot",
    "screenshot --out FILE.png [--frames N] [--autopilot | --script FILE | --tap PATH...] "
    "[--after PATH] [--seed S] [--size WxH] [--quality N] [--level N] [--ghost] "
    "[--pass SHAPE:edge|graze]",
    "draw a game to a PNG: a new player's, at level N with --level, or the save of the folder "
    "--data-dir names; taps each --tap control, waits for --after to show, then runs N frames "
    "(default 1); 540x960 unless --size; at the best drawing quality (5) unless --quality, whose "
    "pixel ratio is the browser's alone; --ghost follows the data folder's best run of the "
    "level, and fails without one; --pass draws the runner in SHAPE in a passage of its rows, at "
    "the edge of a clean pass or grazing a block",
    Screenshot};

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Command.h"
#include "content/Content.h"
#include "game/Visibility.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"

namespace {
int Play(Args& args) {
    bool headless = args.Flag("--headless");
    long frames = args.Integer("--frames", 1, 100'000'000).value_or(600);
    std::optional<long> seed = args.Integer("--seed", 0, 4294967295L);
    std::optional<std::string> scriptPath = args.Value("--script");
    args.Finish();

    TouchScript script;
    if (scriptPath) {
        std::ifstream in(*scriptPath);
        if (!in) throw UsageError{"cannot read the touch script '" + *scriptPath + "'"};
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<TouchScript> parsed = TouchScript::Parse(text.str(), error);
        if (!parsed) throw UsageError{*scriptPath + ": " + error};
        script = std::move(*parsed);
    }
    if (!headless) std::printf("There is no window host yet; running the headless host.\n");

    Random::InitState(static_cast<uint32_t>(seed.value_or(0)));
    Scene scene;
    Content::BuildGameScene(scene);
    HeadlessHost host(scene);
    host.SetVisibilityListener(Visibility::OnVisibilityChanged);
    host.SetScript(std::move(script));
    host.Run(frames);
    std::printf("{\"frames\":%ld,\"objects\":%zu}\n", host.frame(), scene.objectCount());
    return 0;
}
}  // namespace

extern const Command PlayCommand{
    "play", "play [--headless] [--frames N] [--seed S] [--script FILE]",
    "play the game (headless: a fixed 1/60 s frame and scripted touches)", Play};

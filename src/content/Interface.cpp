// The UI: the canvas root "PlayerInterface" with its screens, laid out for the 1080 × 1920
// reference screen, and the UI templates "UIs/DotImage", "UIs/SelectButton", "UIs/RewardText"
// and "UIs/MultiplierText" (the one label that stands in the world).
//
// Only buttons take touches: every picture and panel of the menu, the progress bar and the
// diamond counter lets a touch through, since a touch on no UI element starts the run. The
// tutorial and the win and lose screens cover the screen and take every touch.
#include <string>
#include <tuple>

#include "Assembly.h"
#include "Content.h"
#include "game/GameplayManager.h"
#include "game/SelectButton.h"
#include "motion/ActivateObjectAfterTime.h"
#include "motion/Fading.h"
#include "motion/LocalMove.h"
#include "motion/Rotate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichText3D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {
const Vector2 Centre(0.5f, 0.5f);
const Vector2 Top(0.5f, 1);
const Vector2 TopLeft(0, 1);
const Vector2 TopRight(1, 1);
const Vector2 Bottom(0.5f, 0);
const Vector2 BottomRight(1, 0);
// A page of the shop's characters is 3 × 3 slots of 256; the pages' list sits at this height,
// low enough that the panel's top stays below the pedestal on a 9:16 screen, the shortest the
// canvas has.
const Vector2 PagesAnchor(0.5f, 0.38f);

constexpr Color Dim(1, 1, 1, 63 / 255.0f);
constexpr Color Gold(1, 0.86f, 0.3f);

Image& AddImage(GameObject& object, const char* sprite, Color color, bool raycastTarget) {
    Image& image = object.AddComponent<Image>();
    if (sprite) image.sprite = &Resources::Load<Sprite>(sprite);
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

template <class Label>
Label& AddLabel(GameObject& object, std::string text, float fontSize,
                TextAlignment alignment = TextAlignment::MiddleCenter) {
    Label& label = object.AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    return label;
}

// A button on its own picture, with a caption or icon above it that lets touches through. It
// clicks through the canvas's source: a button's screen may hide as it is pressed, and a hidden
// source would cut its sound short.
Button& AddButton(GameObject& object, const char* sprite, AudioSource& click,
                  std::function<void()> onClick) {
    AddImage(object, sprite, Color::white(), true);
    Button& button = object.AddComponent<Button>();
    button.onClick = [&click, onClick = std::move(onClick)] {
        click.Play();
        onClick();
    };
    return button;
}

// White on a light button's face reads only with a dark rim.
constexpr float CaptionRim = 5;

GameObject& Caption(GameObject& parent, std::string text, float fontSize) {
    GameObject& caption = Assembly::UiFill(parent, "Text").gameObject();
    AddLabel<Text>(caption, std::move(text), fontSize).outlineWidth = CaptionRim;
    return caption;
}

void BuildMenu(GameObject& root, AudioSource& click, GameplayManager& manager) {
    GameObject& menu = Assembly::UiFill(root, "MenuBackground").gameObject();
    // A tap on the clear middle of the menu starts the run.
    menu.AddComponent<KeyTarget>();
    GameObject& audio =
        Assembly::UiChild(menu, "AudioButton", TopLeft, {120, -140}, {150, 150}).gameObject();
    AddButton(audio, "Sprites/Button", click, [&manager] { manager.AudioButton(); });
    GameObject& icon = Assembly::UiChild(audio, "Image", Centre, {0, 0}, {96, 96}).gameObject();
    AddImage(icon, "Sprites/AudioOn", Color::white(), false);
    GameObject& shop =
        Assembly::UiChild(menu, "ShopButton", BottomRight, {-150, 220}, {180, 180}).gameObject();
    AddButton(shop, "Sprites/Shop", click, [&manager] { manager.ShopButton(); });
    GameObject& settings =
        Assembly::UiChild(menu, "SettingsButton", TopLeft, {120, -320}, {150, 150}).gameObject();
    AddButton(settings, "Sprites/Settings", click, [&manager] { manager.SettingsButton(); });
    // Rocks while an unlock is affordable.
    Rotate& rock = shop.AddComponent<Rotate>();
    rock.targets = {{0, 0, 12}, {0, 0, -12}};
    rock.velocity = 60;
    rock.loop = true;
    rock.autoBegin = true;
}

void BuildProgress(GameObject& root) {
    GameObject& slide =
        Assembly::UiChild(root, "SlideImage", Bottom, {0, 460}, {600, 150}).gameObject();
    AddImage(slide, "Sprites/Slide", Color::white(), false);
    Caption(slide, "SLIDE TO RUN", 56);
    // The marker runs from x 0 to 384 over the course and on to 768 over the end stretch.
    // Opaque and dark-rimmed, so that it reads on the pale sky.
    GameObject& bar =
        Assembly::UiChild(root, "CompleteBar", Top, {0, -250}, {768, 36}).gameObject();
    AddImage(bar, "Sprites/Bar", Color::white(), false);
    GameObject& marker =
        Assembly::UiChild(bar, "PlayerImage", {0, 0.5f}, {0, 0}, {96, 96}).gameObject();
    AddImage(marker, "Sprites/Characters/Slime1Background", Color::white(), false);
    GameObject& portrait =
        Assembly::UiChild(marker, "Image", Centre, {0, 0}, {76, 76}).gameObject();
    AddImage(portrait, "Sprites/Characters/Slime1", Color::white(), false);
    GameObject& level =
        Assembly::UiChild(root, "LevelText", Top, {0, -150}, {700, 100}).gameObject();
    // The HUD's text stands over the pale sky and bright gates: a dark rim keeps it readable.
    AddLabel<RichText>(level, "Level 1", 64).outlineWidth = 4;
    GameObject& score =
        Assembly::UiChild(root, "ScoreText", Top, {0, -380}, {700, 140}).gameObject();
    AddLabel<RichText>(score, "", 110).outlineWidth = 6;
}

void BuildTutorial(GameObject& root, AudioSource& click, GameplayManager& manager) {
    GameObject& tutorial = Assembly::UiFill(root, "TutorialBackground").gameObject();
    AddImage(tutorial, "Sprites/Panel", Color(0.05f, 0.07f, 0.12f, 0.92f), true);
    GameObject& title =
        Assembly::UiChild(tutorial, "Title", Top, {0, -300}, {900, 120}).gameObject();
    AddLabel<Text>(title, "HOW TO PLAY", 80);
    GameObject& steps =
        Assembly::UiChild(tutorial, "Steps", Centre, {0, 120}, {900, 600}).gameObject();
    AddLabel<Text>(steps,
                   "Slide to steer.\nRun through the half of each gate\nwhose shape fits the way "
                   "ahead.\nKeep ahead of the chaser,\nthen turn and catch it!",
                   48);
    // A finger sliding to and fro over the slide hint shows the one gesture the game needs.
    GameObject& hint =
        Assembly::UiChild(tutorial, "Hint", Centre, {0, -260}, {600, 150}).gameObject();
    AddImage(hint, "Sprites/Slide", Color::white(), false);
    GameObject& finger = Assembly::UiChild(hint, "Finger", Centre, {0, 0}, {90, 90}).gameObject();
    AddImage(finger, "Sprites/Dot", Color(1, 1, 1, 0.9f), false);
    LocalMove& slide = finger.AddComponent<LocalMove>();
    slide.targets = {{-200, 0, 0}, {200, 0, 0}};
    slide.velocity = 320;
    slide.loop = true;
    slide.autoBegin = true;
    GameObject& play =
        Assembly::UiChild(tutorial, "PlayButton", Bottom, {0, 360}, {440, 160}).gameObject();
    AddButton(play, "Sprites/Button", click, [&manager] { manager.PlayButton(); });
    play.AddComponent<KeyTarget>();
    Caption(play, "PLAY", 64);
    // Shown a little after the tutorial, so that it is read first.
    tutorial.AddComponent<ActivateObjectAfterTime>().obj = &play;
    tutorial.SetActive(false);
}

void BuildShop(GameObject& root, AudioSource& click, GameplayManager& manager) {
    GameObject& shop = Assembly::UiFill(root, "ShopBackground", PagesAnchor).gameObject();
    GameObject& panel =
        Assembly::UiChild(shop, "Panel", PagesAnchor, {0, -158}, {1000, 1104}).gameObject();
    AddImage(panel, "Sprites/Panel", Color(0.1f, 0.12f, 0.2f, 0.85f), false);
    // Pages and dots are made at start-up; the pages' list rests at the anchor of the shop.
    Assembly::UiChild(shop, "SelectButtonLists", PagesAnchor, {0, 0}, {768, 768});
    Assembly::UiChild(shop, "DotList", PagesAnchor, {0, -440}, {0, 0});
    // Wide enough that the caption and the longest price keep clear of its edges.
    GameObject& unlock =
        Assembly::UiChild(shop, "UnlockButton", PagesAnchor, {0, -590}, {600, 160}).gameObject();
    AddButton(unlock, "Sprites/Button", click, [&manager] { manager.UnlockButton(); });
    GameObject& caption =
        Assembly::UiChild(unlock, "Label", Centre, {-130, 0}, {260, 100}).gameObject();
    AddLabel<Text>(caption, "UNLOCK", 52).outlineWidth = CaptionRim;
    GameObject& price =
        Assembly::UiChild(unlock, "DiamondImage", Centre, {70, 0}, {64, 64}).gameObject();
    AddImage(price, "Sprites/Diamond", Color::white(), false);
    GameObject& priceText =
        Assembly::UiChild(price, "Text", {1, 0.5f}, {96, 0}, {160, 80}).gameObject();
    AddLabel<Text>(priceText, "", 48, TextAlignment::MiddleLeft).outlineWidth = CaptionRim;
    GameObject& back =
        Assembly::UiChild(shop, "BackButton", TopLeft, {120, -140}, {150, 150}).gameObject();
    AddButton(back, "Sprites/Back", click, [&manager] { manager.BackButton(); });
    back.AddComponent<KeyTarget>().role = KeyTarget::Role::Cancel;
    shop.SetActive(false);
}

// The assists, each a heading, a line on what it does and its control, and the way back.
void BuildSettings(GameObject& root, AudioSource& click, GameplayManager& manager) {
    GameObject& settings = Assembly::UiFill(root, "SettingsBackground").gameObject();
    AddImage(settings, "Sprites/Panel", Color(0.05f, 0.07f, 0.12f, 0.92f), true);
    GameObject& title =
        Assembly::UiChild(settings, "Title", Top, {0, -300}, {900, 120}).gameObject();
    AddLabel<Text>(title, "SETTINGS", 80);
    const auto line = [&settings](const char* name, float y, float height, const char* text,
                                  float size) {
        GameObject& label =
            Assembly::UiChild(settings, name, Centre, {0, y}, {960, height}).gameObject();
        AddLabel<Text>(label, text, size);
    };
    line("SteeringHelpTitle", 440, 90, "STEERING HELP", 60);
    line("SteeringHelpNote", 330, 120,
         "When your finger rests or lifts,\nthe runner settles in the nearest lane", 42);
    GameObject& help =
        Assembly::UiChild(settings, "SteeringHelpButton", Centre, {0, 160}, {360, 150})
            .gameObject();
    AddButton(help, "Sprites/Button", click, [&manager] { manager.SteeringHelpButton(); });
    Caption(help, "OFF", 64);
    line("SensitivityTitle", -80, 90, "STEERING SENSITIVITY", 60);
    line("SensitivityNote", -170, 70, "How far a slide moves the runner", 42);
    for (const auto& [name, x, sign, by] : {std::tuple{"SensitivityDown", -270.0f, "-", -1},
                                            std::tuple{"SensitivityUp", 270.0f, "+", 1}}) {
        GameObject& step =
            Assembly::UiChild(settings, name, Centre, {x, -330}, {150, 150}).gameObject();
        AddButton(step, "Sprites/Button", click,
                  [&manager, by = by] { manager.SensitivityButton(by); });
        Caption(step, sign, 80);
    }
    GameObject& value =
        Assembly::UiChild(settings, "SensitivityText", Centre, {0, -330}, {300, 120}).gameObject();
    AddLabel<Text>(value, "1x", 72);
    GameObject& back =
        Assembly::UiChild(settings, "BackButton", TopLeft, {120, -140}, {150, 150}).gameObject();
    AddButton(back, "Sprites/Back", click, [&manager] { manager.SettingsBackButton(); });
    back.AddComponent<KeyTarget>().role = KeyTarget::Role::Cancel;
    settings.SetActive(false);
}

void BuildCounter(GameObject& root) {
    GameObject& diamonds =
        Assembly::UiChild(root, "DiamondImage", TopRight, {-230, -140}, {72, 72}).gameObject();
    AddImage(diamonds, "Sprites/Diamond", Color::white(), false);
    GameObject& count =
        Assembly::UiChild(diamonds, "Text", {1, 0.5f}, {100, 0}, {180, 80}).gameObject();
    // Rimmed like the HUD's other text: it stands over the pale sky.
    AddLabel<Text>(count, "0", 56, TextAlignment::MiddleLeft).outlineWidth = 4;
}

// The win and lose screens: a title on its plaque, the reward line and a control that prepares
// the next run; a won level also shows three diamonds above its title.
struct ResultLook {
    Color tint;
    Color plaque;
    bool diamonds;
};

void BuildResult(GameObject& root, const char* name, const char* title, const char* control,
                 const char* caption, ResultLook look, AudioSource& click,
                 GameplayManager& manager) {
    GameObject& screen = Assembly::UiFill(root, name).gameObject();
    AddImage(screen, "Sprites/Panel", look.tint, true);
    GameObject& plaque =
        Assembly::UiChild(screen, "Plaque", Centre, {0, 360}, {980, 200}).gameObject();
    AddImage(plaque, "Sprites/Slot", look.plaque, false);
    if (look.diamonds) {
        for (float x : {-170.0f, 0.0f, 170.0f}) {
            const float size = x == 0 ? 170.0f : 120.0f;
            GameObject& gem = Assembly::UiChild(screen, "Diamond", Centre,
                                                {x, x == 0 ? 580.0f : 540.0f}, {size, size})
                                  .gameObject();
            AddImage(gem, "Sprites/Diamond", Color::white(), false);
        }
    }
    GameObject& heading =
        Assembly::UiChild(screen, "Title", Centre, {0, 360}, {900, 140}).gameObject();
    // White on the bright plaque reads only with a dark rim.
    AddLabel<Text>(heading, title, 96).outlineWidth = 6;
    // The payout starts just right of the middle, its diamond before it.
    GameObject& reward =
        Assembly::UiChild(screen, "DiamondText", Centre, {130, 120}, {400, 120}).gameObject();
    AddLabel<Text>(reward, "", 80, TextAlignment::MiddleLeft).color = Gold;
    GameObject& gem =
        Assembly::UiChild(reward, "DiamondImage", {0, 0.5f}, {-60, 0}, {96, 96}).gameObject();
    AddImage(gem, "Sprites/Diamond", Color::white(), false);
    GameObject& next =
        Assembly::UiChild(screen, control, Centre, {0, -260}, {440, 160}).gameObject();
    AddButton(next, "Sprites/Button", click, [&manager] { manager.NextRunButton(); });
    next.AddComponent<KeyTarget>();
    Caption(next, caption, 64);
}
// The chaser's red edge and a hit's flash over the run, both shown by their alpha alone and
// letting every touch through.
void BuildDanger(GameObject& root) {
    GameObject& edge = Assembly::UiFill(root, "DangerEdge").gameObject();
    AddImage(edge, "Sprites/Edge", Color(1, 1, 1, 0), false);
    GameObject& flash = Assembly::UiFill(root, "HitFlash").gameObject();
    AddImage(flash, nullptr, Color(1, 0.15f, 0.1f, 0), false);
}

// The run's pause button in the top right corner, clear of the progress bar's markers (the
// diamond counter there is hidden in a run), and the pause screen over the stopped run. Escape and
// P pause and resume; Enter resumes too.
void BuildPause(GameObject& root, AudioSource& click, GameplayManager& manager) {
    GameObject& button =
        Assembly::UiChild(root, "PauseButton", TopRight, {-110, -105}, {150, 150}).gameObject();
    AddButton(button, "Sprites/Button", click, [&manager] { manager.PauseButton(); });
    GameObject& bars = Assembly::UiChild(button, "Image", Centre, {0, 0}, {96, 96}).gameObject();
    AddImage(bars, "Sprites/Pause", Color::white(), false);
    button.AddComponent<KeyTarget>().role = KeyTarget::Role::Cancel;
    button.AddComponent<KeyTarget>().role = KeyTarget::Role::Pause;
    button.SetActive(false);

    GameObject& screen = Assembly::UiFill(root, "PauseBackground").gameObject();
    AddImage(screen, "Sprites/Panel", Color(0.05f, 0.07f, 0.12f, 0.8f), true);
    GameObject& plaque =
        Assembly::UiChild(screen, "Plaque", Centre, {0, 360}, {980, 200}).gameObject();
    AddImage(plaque, "Sprites/Slot", Color32(60, 150, 255), false);
    GameObject& heading =
        Assembly::UiChild(screen, "Title", Centre, {0, 360}, {900, 140}).gameObject();
    AddLabel<Text>(heading, "PAUSED", 96);
    GameObject& resume =
        Assembly::UiChild(screen, "ResumeButton", Centre, {0, 60}, {440, 160}).gameObject();
    AddButton(resume, "Sprites/Button", click, [&manager] { manager.ResumeButton(); });
    for (KeyTarget::Role role :
         {KeyTarget::Role::Confirm, KeyTarget::Role::Cancel, KeyTarget::Role::Pause})
        resume.AddComponent<KeyTarget>().role = role;
    Caption(resume, "RESUME", 64);
    GameObject& audio =
        Assembly::UiChild(screen, "AudioButton", Centre, {0, -200}, {150, 150}).gameObject();
    AddButton(audio, "Sprites/Button", click, [&manager] { manager.PauseSoundButton(); });
    GameObject& icon = Assembly::UiChild(audio, "Image", Centre, {0, 0}, {96, 96}).gameObject();
    AddImage(icon, "Sprites/AudioOn", Color::white(), false);
    GameObject& settings =
        Assembly::UiChild(screen, "SettingsButton", Centre, {0, -400}, {150, 150}).gameObject();
    AddButton(settings, "Sprites/Settings", click, [&manager] { manager.SettingsButton(); });
    screen.SetActive(false);
}
}  // namespace

GameObject& Content::BuildInterface(Scene& scene, GameObject& controller) {
    GameplayManager& manager = *controller.GetComponent<GameplayManager>();
    GameObject& root = scene.CreateObject("PlayerInterface");
    root.AddComponent<Canvas>();
    AudioSource& click = root.AddComponent<AudioSource>();
    click.clip = &Resources::Load<AudioClip>("Sounds/Click");
    // Later siblings draw over earlier ones: the shop hides the menu but not the diamond
    // counter, and the result screens cover everything of the run but its danger and pause, which
    // are never shown with them.
    BuildMenu(root, click, manager);
    BuildProgress(root);
    BuildTutorial(root, click, manager);
    BuildShop(root, click, manager);
    BuildSettings(root, click, manager);
    BuildCounter(root);
    BuildResult(root, "LoseBackground", "CAUGHT!", "RetryButton", "RETRY",
                {Color(0.1f, 0.02f, 0.05f, 0.85f), Color32(230, 70, 80), false}, click, manager);
    BuildResult(root, "WinBackground", "LEVEL COMPLETE!", "NextButton", "NEXT",
                {Color(0.02f, 0.08f, 0.1f, 0.85f), Color32(255, 190, 60), true}, click, manager);
    BuildDanger(root);
    BuildPause(root, click, manager);
    return root;
}

void Content::RegisterInterfaceTemplates() {
    Resources::RegisterTemplate("UIs/DotImage", [](Scene& scene) -> GameObject& {
        GameObject& dot = scene.CreateObject("DotImage");
        dot.AddComponent<RectTransform>().sizeDelta = Vector2(28, 28);
        AddImage(dot, "Sprites/Dot", Dim, false);
        return dot;
    });
    Resources::RegisterTemplate("UIs/SelectButton", [](Scene& scene) -> GameObject& {
        GameObject& button = scene.CreateObject("SelectButton");
        button.AddComponent<RectTransform>().sizeDelta = Vector2(224, 224);
        AddImage(button, "Sprites/Slot", Dim, true);
        button.AddComponent<SelectButton>();
        GameObject& portrait =
            Assembly::UiChild(button, "Image", Centre, {0, 0}, {184, 184}).gameObject();
        AddImage(portrait, nullptr, Color::white(), false);
        return button;
    });
    // Rises 64 units (its waypoint, set by whoever shows it) while it fades, then goes.
    Resources::RegisterTemplate("UIs/RewardText", [](Scene& scene) -> GameObject& {
        GameObject& reward = scene.CreateObject("RewardText");
        reward.AddComponent<RectTransform>().sizeDelta = Vector2(480, 160);
        // Rimmed: it rises over the pale road and pieces.
        RichText& text = AddLabel<RichText>(reward, "", 72);
        text.color = Gold;
        text.outlineWidth = 6;
        LocalMove& rise = reward.AddComponent<LocalMove>();
        rise.targets = {Vector3(0)};
        rise.velocity = 96;
        rise.autoBegin = true;
        Fading& fade = reward.AddComponent<Fading>();
        fade.baseColor = Gold;
        fade.fadingTime = 0.9f;
        return reward;
    });
    // Flat on the road in the lane's middle, read along the course.
    Resources::RegisterTemplate("UIs/MultiplierText", [](Scene& scene) -> GameObject& {
        GameObject& label = scene.CreateObject("MultiplierText");
        label.transform().localPosition = Vector3(0, 0.02f, 0);
        label.transform().localRotation = Math::Euler(90, 0, 0);
        label.transform().localScale = Vector3(0.06f);
        AddLabel<RichText3D>(label, "", 36);
        return label;
    });
}

#include "game/GameplayManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "course/Course.h"
#include "course/Segment.h"
#include "data/Algorithm.h"
#include "data/Data.h"
#include "data/SaveSystem.h"
#include "game/SceneLookup.h"
#include "game/SelectButton.h"
#include "game/Visibility.h"
#include "motion/ActivateObjectAfterTime.h"
#include "motion/LocalMove.h"
#include "motion/Rotate.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "run/RunState.h"
#include "run/RunTuning.h"
#include "runners/Enemy.h"
#include "runners/Player.h"
#include "runners/RunnerTables.h"

using SceneLookup::Below;
using SceneLookup::Global;
using SceneLookup::Need;
using SceneLookup::Own;

namespace {
constexpr float slotSpacing = 256;
constexpr float dotSpacing = 80;
// A diamond's label rises this many canvas units as it fades.
constexpr float diamondLabelRise = 64;

const Sprite& LoadSprite(const std::string& path) {
    return Resources::Load<Sprite>(path);
}
}  // namespace

int32_t GameplayManager::CharacterIndex(std::string_view name) {
    const auto& names = Data::CharacterNames;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
}

void GameplayManager::Start() {
    Instance = this;
    run = &Own<RunState>(gameObject());
    course = &Own<Course>(gameObject());
    SaveSystem::Load();
    PlayerData& save = *SaveSystem::PlayerData;
    for (int32_t id = 0; id < static_cast<int32_t>(Data::Color.size()); ++id) {
        run->colorIdList.push_back(id);
    }
    ApplyUnlockPrice();
    dotId = CharacterIndex(*save.currentCharacter) / namesPerPage;

    cameraContainer = &Global("CameraContainer");
    uICamera = &Global("UICamera");
    uICamera->SetActive(false);
    reviewArea = &Global("ReviewArea");
    flipArea = &Global("FlipArea");
    startSegment = &Own<Segment>(Global("StartSegment"));
    playerInterface = &Global("PlayerInterface");
    menuBackground = &Below(*playerInterface, "MenuBackground");
    audioButton = &Own<Image>(Below(*menuBackground, "AudioButton/Image"));
    ApplyAudioDisplay();
    shopButton = &Own<Rotate>(Below(*menuBackground, "ShopButton"));
    tutorialBackground = &Below(*playerInterface, "TutorialBackground");
    shopBackground = &Below(*playerInterface, "ShopBackground");
    selectButtonLists = &Below(*shopBackground, "SelectButtonLists");
    selectButtonLists->transform().localPosition = Vector3(-pageWidth * dotId, 0, 0);
    dotList = &Below(*shopBackground, "DotList");
    GameObject& unlock = Below(*shopBackground, "UnlockButton");
    unlockButton = &Own<Button>(unlock);
    GameObject& price = Below(unlock, "DiamondImage");
    // The shop starts hidden, so its labels are looked up among inactive objects too.
    unlockDiamondText = &Need(price.GetComponentInChildren<Text>(true), price);
    unlockDiamondText->text = Algorithm::AbbreviationOfNumber(unlockPrice);

    BuildCharacterPages();

    loseBackground = &Below(*playerInterface, "LoseBackground");
    loseDiamondText = &Own<Text>(Below(*loseBackground, "DiamondText"));
    winBackground = &Below(*playerInterface, "WinBackground");
    winDiamondText = &Own<Text>(Below(*winBackground, "DiamondText"));
    levelText = &Own<RichText>(Below(*playerInterface, "LevelText"));
    diamondImage = &Below(*playerInterface, "DiamondImage");
    diamondText = &Need(diamondImage->GetComponentInChildren<Text>(true), *diamondImage);
    completeBar = &Below(*playerInterface, "CompleteBar");
    playerImage = &Own<RectTransform>(Below(*completeBar, "PlayerImage"));
    scoreText = &Own<RichText>(Below(*playerInterface, "ScoreText"));
    slideImage = &Below(*playerInterface, "SlideImage");
    specialDiamondAudio = &Own<AudioSource>(Global("Audios/SpecialDiamond"));
    playerBrokenAudio = &Own<AudioSource>(Global("Audios/PlayerBroken"));
    enemyBrokenAudio = &Own<AudioSource>(Global("Audios/EnemyBroken"));
    BindHooks();

    UpdateDiamond(0);
    BuildGame();
}

void GameplayManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameplayManager::BuildGame() {
    PlayerData& save = *SaveSystem::PlayerData;
    Scene& scene = gameObject().scene();

    const LevelData& row = *Data::LevelData[std::min(save.currentLevel, 5)];
    int32_t segmentCount = row.segmentQuantity;
    run->transformIdList.clear();
    for (int32_t id = 0; id < row.transformQuantity; ++id) run->transformIdList.push_back(id);
    if (save.currentLevel >= 6) {
        Algorithm::Mix(run->transformIdList);
        int r = Random::Range(0, 5);
        run->transformIdList.erase(run->transformIdList.begin(), run->transformIdList.begin() + r);
        segmentCount -= r;
        run->speed = 9.0f / static_cast<float>(segmentCount + 1);
    }

    previousPosition = currentPosition = Vector3(0, 0, 0);
    Algorithm::Mix(run->colorIdList);
    run->length = RunTuning::CourseLength(segmentCount);
    run->started = run->flipping = run->flipped = false;
    currentScore = 0;
    course->multiplierFactor = Course::FirstLabelFactor(save.currentLevel);

    cameraContainer->transform().SetPosition(Vector3(0, 0, 0));
    Transform& camera = MainCamera().transform();
    camera.localPosition = Vector3(0, 1, -10);
    camera.localRotation = Quaternion(1, 0, 0, 0);

    if (GameObject* previous = run->gameObjects.get()) scene.Destroy(*previous);
    GameObject& container = scene.CreateObject("GameObjects");
    run->gameObjects = container;

    flipArea->transform().SetPosition(
        Vector3(0, 0, static_cast<float>(run->length - RunTuning::flipAreaLength / 2)));
    for (Collider* collider : flipArea->GetComponentsInChildren<Collider>()) {
        collider->enabled = true;
    }

    course->Lay(container, segmentCount, run->length);

    Player& player = *Player::Instance;
    player.Reset();
    SwitchBodyShadowOff();
    Enemy::Instance->Reset();

    ShowReviewCharacter();
    Own<Image>(CharacterButton(CharacterIndex(*save.currentCharacter))).color =
        Data::LighterColor[run->colorIdList[player.transformId]];
    ShowPlayerImage();

    startSegment->Build();
    levelText->text = "Level " + std::to_string(save.currentLevel);

    if (save.currentLevel >= 2) {
        menuBackground->SetActive(true);
        diamondImage->SetActive(true);
        slideImage->SetActive(true);
    } else {
        cameraContainer->SetActive(false);
        levelText->gameObject().SetActive(false);
        menuBackground->SetActive(false);
        diamondImage->SetActive(false);
        slideImage->SetActive(false);
        Below(*tutorialBackground, "PlayButton").SetActive(false);
        tutorialBackground->SetActive(true);
        Own<ActivateObjectAfterTime>(*tutorialBackground).time = 2;
        reviewArea->SetActive(false);
        uICamera->SetActive(true);
    }
    loseBackground->SetActive(false);
    winBackground->SetActive(false);
    completeBar->SetActive(false);
    scoreText->text.clear();
}

void GameplayManager::UpdateDiamond(int64_t newDiamond) {
    PlayerData& save = *SaveSystem::PlayerData;
    // Held within 0 and the 64-bit maximum: a save may already hold the most there is.
    save.currentDiamond =
        std::max<int64_t>(Algorithm::SaturatingAdd(save.currentDiamond, newDiamond), 0);
    SaveSystem::Save();
    diamondText->text = Algorithm::AbbreviationOfNumber(save.currentDiamond);
    unlockButton->interactable =
        save.currentDiamond >= unlockPrice &&
        save.OwnedCharacterCount() < static_cast<int32_t>(Data::CharacterNames.size());
    shopButton->enabled = unlockButton->interactable;
    shopButton->transform().SetRotation(Quaternion(1, 0, 0, 0));
}

void GameplayManager::PauseUntilDestroy(GameObject& newObject) {
    StartSequence(Pause(Ref<GameObject>(newObject)));
}

Sequence GameplayManager::Pause(Ref<GameObject> object) {
    Time::timeScale = 0;
    co_await WaitUntil([object] { return !object; });
    // A freeze that ends while the game is hidden must not start time: the return does.
    if (Visibility::IsGameShown()) Time::timeScale = 1;
}

Camera& GameplayManager::MainCamera() const {
    return Need(cameraContainer->GetComponentInChildren<Camera>(true), *cameraContainer);
}

void GameplayManager::ApplyAudioDisplay() {
    bool on = SaveSystem::PlayerData->audioOn;
    AudioListener::volume = on ? 1.0f : 0.0f;
    audioButton->sprite = &LoadSprite(on ? "Sprites/AudioOn" : "Sprites/AudioOff");
    audioButton->color = Data::LighterColor[on ? 2 : 4];
}

void GameplayManager::ApplyUnlockPrice() {
    const int64_t owned = SaveSystem::PlayerData->OwnedCharacterCount();
    unlockPrice = 1250 * owned * (owned + 1);
}

void GameplayManager::BuildCharacterPages() {
    Scene& scene = gameObject().scene();
    const auto& names = Data::CharacterNames;
    const PlayerData& save = *SaveSystem::PlayerData;
    const int nameCount = static_cast<int>(names.size());
    const int pages = static_cast<int>(std::ceil(nameCount / static_cast<float>(namesPerPage)));

    dotList->transform().localPosition += Vector3(-40.0f * (pages - 1), 0, 0);
    for (int p = 0; p < pages; ++p) {
        GameObject& page = scene.CreateObject("Page");
        page.transform().SetParent(&selectButtonLists->transform());
        page.transform().localPosition = Vector3(pageWidth * p, 0, 0);
        page.transform().localScale = Vector3(1, 1, 1);

        GameObject& dot = Instantiate("UIs/DotImage");
        dot.transform().SetParent(&dotList->transform());
        dot.transform().localPosition = Vector3(dotSpacing * p, 0, 0);
        dot.transform().localScale = Vector3(1, 1, 1);

        const bool last = p == pages - 1;
        const int slots =
            last && nameCount % namesPerPage != 0 ? nameCount % namesPerPage : namesPerPage;
        for (int s = 0; s < slots; ++s) {
            const int k = namesPerPage * p + s;
            const std::string name(names[k]);
            GameObject& button = Instantiate("UIs/SelectButton");
            button.transform().SetParent(&page.transform());
            button.transform().localPosition =
                Vector3((s % 3 - 1) * slotSpacing, (1 - s / 3) * slotSpacing, 0);
            button.transform().localScale = Vector3(1, 1, 1);
            Own<SelectButton>(button).characterId = k;
            Image& portrait = Own<Image>(Below(button, "Image"));
            portrait.sprite = &LoadSprite("Sprites/Characters/" + name);
            if (!save.Owns(name)) {
                portrait.color = Color::black();
                Own<Image>(button).color = Color32(0, 0, 0, 63);
            }
        }
    }
    Own<Image>(dotList->transform().GetChild(dotId)->gameObject()).color = Color::white();
}

void GameplayManager::ShowReviewCharacter() {
    const std::string& character = *SaveSystem::PlayerData->currentCharacter;
    const int32_t transformId = Player::Instance->transformId;
    if (GameObject* previous = reviewCharacter.get()) gameObject().scene().Destroy(*previous);
    GameObject& model =
        Instantiate("Models/" + character + std::string(Data::TransformNames[transformId]));
    reviewCharacter = model;
    model.transform().SetParent(reviewArea->transform().GetChild(0));
    model.transform().localPosition = Vector3(0, 0, 0);
    model.transform().localRotation = Quaternion(1, 0, 0, 0);
    model.transform().localScale = Vector3(1, 1, 1);
    // The review area is hidden while the tutorial is on screen; its model is dressed all the same.
    SkinnedMeshRenderer& mesh =
        Need(model.GetComponentInChildren<SkinnedMeshRenderer>(true), model);
    mesh.material().color = Data::Color[run->colorIdList[transformId]];
    mesh.gameObject().layer = GameLayer::Preview;
}

void GameplayManager::ShowPlayerImage() {
    const std::string& character = *SaveSystem::PlayerData->currentCharacter;
    GameObject& image = playerImage->gameObject();
    Own<Image>(image).sprite = &LoadSprite("Sprites/Characters/" + character + "Background");
    Own<Image>(image.transform().GetChild(0)->gameObject()).sprite =
        &LoadSprite("Sprites/Characters/" + character);
}

void GameplayManager::SwitchBodyShadowOff() {
    Transform& root = Player::Instance->transform();
    GameObject& body = root.GetChild(root.childCount() - 1)->gameObject();
    Need(body.GetComponentInChildren<SkinnedMeshRenderer>(), body).receiveShadows = false;
}

GameObject& GameplayManager::CharacterButton(int32_t characterId) const {
    return selectButtonLists->transform()
        .GetChild(characterId / namesPerPage)
        ->GetChild(characterId % namesPerPage)
        ->gameObject();
}

void GameplayManager::ShowPage(int32_t newDotId) {
    Transform& dots = dotList->transform();
    Own<Image>(dots.GetChild(dotId)->gameObject()).color = dimmed;
    dotId = newDotId;
    Own<Image>(dots.GetChild(dotId)->gameObject()).color = Color::white();
}

float GameplayManager::CanvasScale() const {
    return playerInterface->transform().localScale.x;
}

void GameplayManager::BindHooks() {
    run->freezeUntilGone = [this](GameObject& object) { PauseUntilDestroy(object); };
    run->diamondPicked = [this](int32_t value, const Vector3& position) {
        ShowDiamond(value, position);
    };
    run->obstacleHit = [this](int layer) {
        AudioSource& audio = layer == GameLayer::Enemy ? *enemyBrokenAudio : *playerBrokenAudio;
        if (!audio.isPlaying()) audio.Play();
    };
    run->shapeChanged = [this](int32_t transformId) {
        Own<Image>(Below(playerImage->gameObject(), "Image")).color =
            Data::Color[run->colorIdList[transformId]];
    };
    run->buildNextSegment = [this] { course->BuildNext(); };
    run->won = [this] { WinGame(); };
    run->lost = [this] { LoseGame(); };
}

void GameplayManager::ShowDiamond(int32_t value, const Vector3& position) {
    UpdateScore(value);
    GameObject& label = Instantiate("UIs/RewardText");
    Transform& placement = label.transform();
    placement.SetParent(&playerInterface->transform(), true);
    placement.SetPosition(MainCamera().WorldToScreenPoint(position + Vector3(0, 1, 0)));
    placement.localScale = Vector3(1, 1, 1);
    label.GetComponent<Label>()->text = "+" + std::to_string(value);
    label.GetComponent<LocalMove>()->targets[0] =
        placement.localPosition + Vector3(0, diamondLabelRise, 0);
    if (value != 1) specialDiamondAudio->Play();
}

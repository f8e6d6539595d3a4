#pragma once
// The one game controller of the scene: start-up and binding of the scene's objects, level
// assembly, the run, the score and diamonds, the screens and the shop. Everything built for a
// level sits under `gameObjects`, which the next BuildGame destroys as a whole.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class AudioSource;
class Button;
class Camera;
class Course;
class GameObject;
class Image;
class RectTransform;
class RichText;
class Rotate;
class RunState;
class Segment;
class Text;

class GameplayManager : public Component {
  public:
    // Set by the start-up step; cleared when this controller goes while it is still the one.
    static inline GameplayManager* Instance = nullptr;

    // Fields in the order the game describes them; the bindings point at objects of the scene,
    // which lives as long as this controller.
  private:
    Segment* startSegment = nullptr;
    Rotate* shopButton = nullptr;
    Button* unlockButton = nullptr;
    Image* audioButton = nullptr;
    RichText* levelText = nullptr;
    RichText* scoreText = nullptr;
    Text* unlockDiamondText = nullptr;
    Text* diamondText = nullptr;
    Text* loseDiamondText = nullptr;
    Text* winDiamondText = nullptr;

  public:
    AudioSource* specialDiamondAudio = nullptr;
    AudioSource* playerBrokenAudio = nullptr;
    AudioSource* enemyBrokenAudio = nullptr;
    RectTransform* playerImage = nullptr;

  private:
    GameObject* cameraContainer = nullptr;

  public:
    GameObject* reviewArea = nullptr;

  private:
    GameObject* flipArea = nullptr;

  public:
    GameObject* playerInterface = nullptr;
    GameObject* selectButtonLists = nullptr;
    GameObject* dotList = nullptr;

  private:
    GameObject* uICamera = nullptr;

  public:
    Ref<GameObject> reviewCharacter;

  private:
    GameObject* menuBackground = nullptr;
    GameObject* tutorialBackground = nullptr;
    GameObject* shopBackground = nullptr;
    GameObject* loseBackground = nullptr;
    GameObject* winBackground = nullptr;
    GameObject* diamondImage = nullptr;
    GameObject* completeBar = nullptr;
    GameObject* slideImage = nullptr;
    Vector3 previousPosition{0, 0, 0};
    Vector3 currentPosition{0, 0, 0};

    // The run state and the course on the controller's own object.
    RunState* run = nullptr;
    Course* course = nullptr;

  public:
    float currentTime = 0;
    // -1: no shop swipe under way.
    float slideX = -1;

  private:
    float multiplyScoreTime = 0;
    int64_t unlockPrice = 0;

  public:
    int32_t dotId = 0;
    int32_t currentScore = 0;
    int32_t winScore = 0;

    // Start-up: loads the save, binds the scene, builds the shop's pages and assembles the
    // first level.
    void Start() override;
    // Touch input and steering, the progress marker, the win count-up and the sky.
    void Update() override;
    // The camera follows the runner once the run has begun.
    void LateUpdate() override;
    void OnDestroy() override;

    // Prepares one level; undoes whatever the previous run changed.
    void BuildGame();
    // The first touch on empty screen in the menu: the enemy wakes, the runner runs and the
    // camera glides to the run view.
    void StartGame();
    // Adds to the run score and keeps the best score (saved at once).
    void UpdateScore(int32_t newAdd);
    // Adds to the diamonds held (saved at once) and decides the shop's unlock state again.
    void UpdateDiamond(int64_t newDiamond);
    // Freezes game time until `newObject` is gone (a hit-stop of about one frame); a game hidden
    // meanwhile stays frozen until it is shown.
    void PauseUntilDestroy(GameObject& newObject);
    // The runner was caught: pays the score 1.5 s later and shows the lose screen.
    void LoseGame();
    // The enemy was caught: multiplies the score by the label at the runner, counts it up, and
    // 1.5 s later pays it, raises the level and shows the win screen.
    void WinGame();
    // The control of the win and lose screens: prepares the next run.
    void NextRunButton();
    // Leaves the first level's tutorial for the menu.
    void PlayButton();
    // The menu's switch: all sound on or off, saved at once.
    void AudioButton();
    // Opens the shop over the menu; the 3D view gives way to the UI camera.
    void ShopButton();
    // Closes the shop back to the menu.
    void BackButton();
    // Pays the price for a character not owned yet, drawn at random, and plays it at once. Does
    // nothing while the unlock button is off (the price is not affordable or all are owned).
    void UnlockButton();
    // Makes the owned character `newCharacterId` the one in play and saves it: the shop's
    // highlight and page, the preview, the progress bar's portrait and the runner follow.
    void SelectCharacter(int32_t newCharacterId);
    // The camera that shows the run, on or below `cameraContainer`.
    Camera& MainCamera() const;
    // Screen pixels per canvas unit: the x scale of `playerInterface`.
    float CanvasScale() const;

  private:
    // Characters on one page of the shop, and the distance between pages in canvas units.
    static constexpr int32_t namesPerPage = 9;
    static constexpr float pageWidth = 832;
    // A dot once its page is no longer on show, a button once its character is no longer in play.
    static constexpr Color32 dimmed{255, 255, 255, 63};

    // The index in the character table of `name`, -1 for none.
    static int32_t CharacterIndex(std::string_view name);
    // Follows touch 0 as a drag; a touch that begins on empty screen starts the run.
    void TrackTouch();
    // While the shop is open: a sideways swipe drags the character pages and a long or fast
    // one turns the page; between swipes the pages glide to the page on show.
    void SwipePages();
    // The runner's place on the progress bar: the course, then the end stretch.
    void MoveProgressMarker();
    void CountUpWinScore();
    // The label of the win factor, floating up from the runner.
    void ShowWinFactor(int32_t factor);
    Sequence Lose();
    Sequence Win();
    // Listener volume and the switch's picture and colour, from the save's audio flag.
    void ApplyAudioDisplay();
    // The next unlock's price from the number of characters owned (each counted once).
    void ApplyUnlockPrice();
    void BuildCharacterPages();
    // The preview model of the character in play, in the runner's shape and colour.
    void ShowReviewCharacter();
    // The progress bar's portrait of the character in play.
    void ShowPlayerImage();
    // The runner's body in the menu casts no shadow onto itself; the run switches it on.
    void SwitchBodyShadowOff();
    // The shop's button of character index `characterId`.
    GameObject& CharacterButton(int32_t characterId) const;
    // Dims the dot of the page on show, makes `newDotId` the page on show and lights its dot.
    void ShowPage(int32_t newDotId);
    Sequence Pause(Ref<GameObject> object);
    // Where the run's reports arrive: the hooks of the run state.
    void BindHooks();
    // The label of a diamond taken at `position`, floating up from it, and its sound.
    void ShowDiamond(int32_t value, const Vector3& position);
};

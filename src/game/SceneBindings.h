#pragma once
// What the controller binds of the scene at start-up: the run state and the course on its own
// object, then every object it names, looked up by name in the order the game lists them. The
// scene lives as long as the controller, so the pointers stay valid.
class AudioSource;
class Button;
class Camera;
class Course;
class Enemy;
class GameContext;
class GameObject;
class Image;
class Player;
class Profile;
class RectTransform;
class RichText;
class Rotate;
class RunState;
class Segment;
class Text;

class SceneBindings {
  public:
    // The scene's game context: the state, the events and the live runner and enemy.
    GameContext* game = nullptr;
    RunState* run = nullptr;
    Course* course = nullptr;
    GameObject* cameraContainer = nullptr;
    // The camera used while a full-screen menu replaces the 3D view; off once bound.
    GameObject* uICamera = nullptr;
    // The preview stand; its first child holds the preview model.
    GameObject* reviewArea = nullptr;
    GameObject* flipArea = nullptr;
    Segment* startSegment = nullptr;
    // The canvas root; its x scale is the canvas scale.
    GameObject* playerInterface = nullptr;
    GameObject* menuBackground = nullptr;
    Image* audioButton = nullptr;
    // The rocking of the menu's shop button.
    Rotate* shopButton = nullptr;
    GameObject* tutorialBackground = nullptr;
    // The tutorial's play button, shown 2 s after the tutorial.
    GameObject* tutorialPlayButton = nullptr;
    GameObject* shopBackground = nullptr;
    GameObject* selectButtonLists = nullptr;
    GameObject* dotList = nullptr;
    Button* unlockButton = nullptr;
    Text* unlockDiamondText = nullptr;
    GameObject* loseBackground = nullptr;
    Text* loseDiamondText = nullptr;
    GameObject* retryButton = nullptr;
    GameObject* winBackground = nullptr;
    Text* winDiamondText = nullptr;
    GameObject* nextButton = nullptr;
    RichText* levelText = nullptr;
    GameObject* diamondImage = nullptr;
    Text* diamondText = nullptr;
    GameObject* completeBar = nullptr;
    // The runner's marker on the progress bar.
    RectTransform* playerImage = nullptr;
    RichText* scoreText = nullptr;
    GameObject* slideImage = nullptr;
    // The run's pause button, and the pause screen with its sound switch's picture.
    GameObject* pauseButton = nullptr;
    GameObject* pauseBackground = nullptr;
    GameObject* resumeButton = nullptr;
    Image* pauseAudioButton = nullptr;
    // The red edge that grows as the chaser nears, and the flash of a hit.
    Image* dangerEdge = nullptr;
    Image* hitFlash = nullptr;
    // The settings screen and its two values.
    GameObject* settingsBackground = nullptr;
    Text* steeringHelpText = nullptr;
    Text* sensitivityText = nullptr;
    AudioSource* specialDiamondAudio = nullptr;
    AudioSource* playerBrokenAudio = nullptr;
    AudioSource* enemyBrokenAudio = nullptr;

    // Binds everything above; "UICamera" is switched off as soon as it is found.
    void Bind(GameObject& controller);
    // The camera that shows the run, on or below `cameraContainer`.
    Camera& MainCamera() const;
    // Screen pixels per canvas unit: the x scale of `playerInterface`.
    float CanvasScale() const;
    Player& player() const;
    Profile& profile() const;
    Enemy& enemy() const;
};

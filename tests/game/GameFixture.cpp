/*
 * Writes a small but complete game as JSON assets, boots an engine on it with scripted input and a
 * null renderer, and steps it at a fixed frame time. The constructor fills two temporary folders,
 * one with assets and one with the player's progress; a test that wants other progress or bots
 * overwrites those files before it calls Boot. After Boot, Tap, Press and Release only queue
 * input, which takes effect when frames are run. The lookups at the end search the live engine on
 * each call, so they need a booted game.
 */
#include "tests/game/GameFixture.h"

#include "app/GameAssets.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiModule.h"
#include "presentation/screens/MainMenuScreenController.h"
#include "tests/support/TrackAssets.h"

namespace brickfall::testing {
namespace {

// Ground is layer 2, so the _groundLayerMask of the player and the bot is 1 << 2 = 4. Giving
// Ground another number means changing both masks.
constexpr const char* kLayers = R"({ "type": "LayerSettings", "layers": [
  { "layer": 0, "name": "Default" }, { "layer": 2, "name": "Ground" },
  { "layer": 4, "name": "Characters" }, { "layer": 5, "name": "Ragdoll" } ],
  "ignoredCollisions": [ ["Characters", "Ragdoll"] ] })";

// The exit argument is a JSON array, pasted in as the Exit child's position. The ground box is
// centred at y -0.5 and z 5 with size 1 by 10, so its top lies at y 0 and it runs from z 0 to 10.
// An exit at z 10 therefore lets the next tile start where this one ends; with "[0, -2, 10]" the
// ground stays level and the next tile starts 2 lower.
std::string Tile(const char* exit) {
    return std::string(
               R"({ "name": "Tile", "components": [ { "type": "EnvironmentTile", "_exit": "Exit" } ],
  "children": [ { "name": "Exit", "position": )") +
           exit + R"( },
    { "name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -0.5, 5],
      "components": [ { "type": "BoxCollider", "size": [6, 1, 10] },
                      { "type": "EnvironmentTilePiece" } ] } ] })";
}

// The y argument is the brick's centre. Bricks are 0.5 high, so centres at 0.25 and 0.75 stack two
// of them from 0 to 1 without a gap or an overlap. They start kinematic, so gravity does not move
// them.
std::string Brick(int index, float y) {
    return R"({ "name": "Piece_)" + std::to_string(index) + R"(", "tag": "Obstacle",
      "position": [0, )" +
           std::to_string(y) + R"(, 0.5], "components": [
        { "type": "Rigidbody", "mass": 1, "isKinematic": true },
        { "type": "BoxCollider", "size": [1.5, 0.5, 1] }, { "type": "BuildingPiece" } ] })";
}

// A std::string and not constexpr, because it is joined from Brick's results at start-up. In the
// chunk's own coordinates the building stands at z 2, so the bricks fill z 2 to 3 and the trigger,
// centred 2 before the building, covers z -1 to 1.
const std::string kWall = R"({ "name": "Wall",
  "components": [ { "type": "Chunk", "minMaxDistanceFromNextObstacle": [12, 12] } ],
  "children": [ { "name": "Building", "position": [0, 0, 2],
    "components": [
      { "type": "BuildingController", "_botJumpAngleMin": 30, "_botJumpAngleMax": 40 },
      { "type": "BoxCollider", "isTrigger": true, "center": [0, 1, -2], "size": [4, 2, 2] } ],
    "children": [ )" + Brick(0, 0.25f) +
                          ", " + Brick(1, 0.75f) + " ] } ] }";

// The finish line trigger across the track, the podium 6 past it.
constexpr const char* kFinish = R"({ "name": "FinishChunk",
  "components": [ { "type": "Chunk" },
    { "type": "FinishLineChunk", "_podium": "Podium", "_confettiFX": "Confetti",
      "_podiumTransforms": ["Podium/First", "Podium/Second", "Podium/Third"] } ],
  "children": [
    { "name": "FinishLine", "tag": "FinishLine", "position": [0, 1, 0],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [6, 2, 0.5] },
                      { "type": "TriggerCollidersActions" } ] },
    { "name": "Podium", "active": false, "position": [0, 0, 6], "children": [
      { "name": "First", "position": [0, 1, 0] }, { "name": "Second", "position": [-1.5, 0.6, 0] },
      { "name": "Third", "position": [1.5, 0.4, 0] } ] },
    { "name": "Confetti", "active": false } ] })";

// Fields such as _capsuleCollider and _visualRoot name a child of this object, so renaming a child
// means changing the field too. The frozen x position keeps the body on its own line of the track.
constexpr const char* kPlayer = R"({ "name": "Player", "tag": "Player", "layer": "Characters",
  "components": [
    { "type": "Rigidbody", "mass": 1, "constraints": ["FreezePositionX", "FreezeRotation"] },
    { "type": "OldPlayerController", "_capsuleCollider": "Collider", "_visualRoot": "Visual",
      "_groundLayerMask": 4 },
    { "type": "TrajectoryLine" }, { "type": "OnFireMeter" }, { "type": "CharacterEffects" } ],
  "children": [
    { "name": "Collider", "tag": "Player", "layer": "Characters",
      "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1 } ] },
    { "name": "Visual" } ] })";

// A bot: the player's body with the bot's own controller.
constexpr const char* kBot = R"({ "name": "Bot", "layer": "Characters",
  "components": [
    { "type": "Rigidbody", "mass": 1, "constraints": ["FreezePositionX", "FreezeRotation"] },
    { "type": "BotController", "_capsuleCollider": "Collider", "_visualRoot": "Visual",
      "_groundLayerMask": 4, "_canToggleVisibility": ["Visual"] },
    { "type": "OnFireMeter" }, { "type": "CharacterEffects" } ],
  "children": [
    { "name": "Collider", "layer": "Characters",
      "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1 } ] },
    { "name": "Visual" } ] })";

// Holds only the settings the tests need to fix. Tests compare against a default-built
// OtherSettingsBase for others, such as distanceBetweenPlayers and the transition times, so
// setting one of those here would make the two disagree.
constexpr const char* kOther = R"({ "type": "OtherSettingsBase", "_optimizationMode": false,
  "initialEnvironmentTilePosition": [0, 0, -0.5], "playerAimCurve": [[0, 0], [1, 1]],
  "onFireData": [ { "rollSpeed": 150, "animationSpeed": 1 }, { "rollSpeed": 185, "animationSpeed": 1 },
                  { "rollSpeed": 225, "animationSpeed": 1 } ] })";

constexpr const char* kGame = R"({ "type": "GameSettingsBase", "levelsData": {
  "TutorialLevelsData": [ { "Id": 0 } ], "Levels": [ { "Id": 1 }, { "Id": 2 } ] } })";

// Builds one object whose name and component type are the same word. With empty settings the
// settingsBase key is left out altogether: System("PoolSystem") gives { "name": "PoolSystem",
// "components": [ { "type": "PoolSystem" } ] }.
std::string System(const std::string& type, const std::string& settings = "") {
    return R"({ "name": ")" + type + R"(", "components": [ { "type": ")" + type + "\"" +
           (settings.empty() ? "" : R"(, "settingsBase": ")" + settings + "\"") + " } ] }";
}

// Each system has to appear twice, as a name in the locator's _systems list and as a child object
// of that name. Both are built from one table, so they cannot drift apart and they keep the same
// order. The App object then names scenes/game, the file that holds kScene.
std::string Bootstrap() {
    const std::pair<const char*, const char*> systems[] = {
        {"PlayerDataSystem", ""},
        {"PoolSystem", ""},
        {"GameSettingsSystem", "settings/game"},
        {"LevelSettingsSystem", "settings/levels"},
        {"ZoningSettingsSystem", "settings/zoning"},
        {"BotSpawningSettingsSystem", "settings/bot_spawning"},
        {"OtherSettingsSystem", "settings/other"}};
    std::string names, children;
    for (const auto& [type, settings] : systems) {
        // The separator goes in front of every entry but the first, since JSON allows no trailing
        // comma.
        names += std::string(names.empty() ? "" : ", ") + "\"" + type + "\"";
        children += std::string(children.empty() ? "" : ", ") + System(type, settings);
    }
    return R"({ "objects": [
  { "name": "ServiceLocator", "components": [ { "type": "ServiceLocator", "_systems": [ )" +
           names + R"( ] } ], "children": [ )" + children + R"( ] },
  { "name": "App", "components": [ { "type": "App",
    "initialScene": { "m_SceneName": "Game", "m_ScenePath": "scenes/game" } } ] } ] })";
}

// References are paths relative to the object that holds the component: from MenuScreen,
// "../Flow/MainMenu" goes up to Game and down again. The flow is the _transitions lists: play
// leads from MainMenu to Gameplay, cam_transition to CamTransition, finish to EndGame and
// go_to_menu back to MainMenu, while reset goes from Gameplay straight to MainMenu. Both buttons
// have anchors from 0 to 1 and no extra size, so they fill their canvas and a tap at (10, 10) hits
// them.
constexpr const char* kScene = R"({ "objects": [ { "name": "Game", "children": [
  { "name": "GameManager", "components": [ { "type": "GameManager",
      "_playerABTestHandler": "../PlayerHandler", "_timeManager": "../TimeManager",
      "_botPrefabs": ["templates/bot"], "_mainMenuScreenController": "../MenuScreen",
      "_raceInfoProvider": "../Race", "_raceEndHandler": "../Race" } ] },
  { "name": "Race", "components": [ { "type": "RaceInfoProvider" }, { "type": "RaceEndHandler" } ] },
  { "name": "PlayerHandler", "components": [
      { "type": "PlayerABTestHandler", "_playerControllerPrefab": "templates/player" } ] },
  { "name": "TimeManager", "components": [ { "type": "TimeManager" } ] },
  { "name": "CountDown", "active": false, "components": [ { "type": "CountDownManager" } ] },
  { "name": "MenuScreen", "active": false, "components": [ { "type": "Canvas" },
      { "type": "MainMenuScreenController", "_tapToPlayButton": "Tap",
        "_mainMenuState": "../Flow/MainMenu" } ],
    "children": [ { "name": "Tap", "active": false, "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "EndScreen", "active": false, "components": [ { "type": "Canvas" },
      { "type": "EndGameScreenController", "_continueButton": "Continue",
        "endGameState": "../Flow/EndGame" } ],
    "children": [ { "name": "Continue", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "Flow", "components": [ { "type": "Fsm", "_startOnAwake": true } ], "children": [
    { "name": "MainMenu", "components": [ { "type": "MainMenuState",
        "_mainMenuScreen": "../../MenuScreen",
        "_transitions": [ { "_transitionEvent": "play", "_toState": "../Gameplay" } ] } ] },
    { "name": "Gameplay", "components": [ { "type": "GameplayState",
        "_gameManager": "../../GameManager", "_countdownManager": "../../CountDown",
        "_raceEndHandler": "../../Race", "_raceInfoProvider": "../../Race",
        "_transitions": [
          { "_transitionEvent": "cam_transition", "_toState": "../CamTransition" },
          { "_transitionEvent": "reset", "_toState": "../MainMenu" } ] } ] },
    { "name": "CamTransition", "components": [ { "type": "CamTransitionState",
        "_transitions": [ { "_transitionEvent": "finish", "_toState": "../EndGame" } ] } ] },
    { "name": "EndGame", "components": [ { "type": "EndGameState",
        "_gameManager": "../../GameManager", "_endGameScreen": "../../EndScreen",
        "_transitions": [ { "_transitionEvent": "go_to_menu", "_toState": "../MainMenu" } ] } ] }
  ] },
  { "name": "CameraRig", "position": [0, 3, 0], "components": [ { "type": "CameraController" } ] }
] } ] })";

}  // namespace

GameFixture::GameFixture() {
    // Has to come first: the files put below replace some of the track's own templates, such as
    // the wall, and would be overwritten if the order were turned round.
    TrackAssets::Write(assets.path());
    std::filesystem::create_directories(assets / "scenes");
    assets.Put("settings/layers.json", kLayers);
    assets.Put("settings/other.json", kOther);
    assets.Put("settings/game.json", kGame);
    assets.Put("templates/tiles/flat.json", Tile("[0, 0, 10]"));
    assets.Put("templates/tiles/down.json", Tile("[0, -2, 10]"));
    assets.Put("templates/chunks/wall.json", kWall);
    assets.Put("templates/chunks/finish.json", kFinish);
    assets.Put("templates/player.json", kPlayer);
    assets.Put("templates/bot.json", kBot);
    assets.Put("scenes/bootstrap.json", Bootstrap());
    assets.Put("scenes/game.json", kScene);
    // Level 2 is the default because it starts no tutorial, unlike levels 1 and 3.
    WriteProgress(2, 0);
    WriteBots(0, 2);
}

// Rewrites the whole settings file, so the last call before Boot wins over the constructor's
// default. The single zone covers levels 0 to 99, which gives the same field to each level a test
// uses.
void GameFixture::WriteBots(int amount, int lines, float forwardDistance) {
    assets.Put("settings/bot_spawning.json",
               R"({ "type": "BotSpawningSettingsBase", "botSpawningData": { "zones": [
      { "range": [0, 99], "botAmount": )" +
                   std::to_string(amount) + R"(, "maxBotLines": )" + std::to_string(lines) +
                   R"(, "forwardDistanceBetweenPlayers": )" + std::to_string(forwardDistance) +
                   " } ] } }");
}

// Goes to the data folder, not to the assets, because that is the path Boot hands to the platform
// services.
void GameFixture::WriteProgress(int level, int levelIdx) {
    data.Put("player_data.json", R"({"Level": )" + std::to_string(level) + R"(, "LevelIdx": )" +
                                     std::to_string(levelIdx) + "}");
}

bool GameFixture::Boot() {
    engine = std::make_unique<Engine>();
    // A fixed seed makes random draws repeat from run to run, so a failing test fails again in the
    // same way.
    engine->randomSources().Seed(7);
    auto input = std::make_unique<InputModule>();
    // The raw pointer has to be taken before the module is moved into the engine. The source
    // belongs to the module and the module to the engine, so script is valid only as long as this
    // engine lives.
    script = &input->AddSource(std::make_unique<ScriptedInput>());
    engine->AddModule(std::move(input));
    PlatformServices::Install(*engine, data.path());
    GameAssets::Install(*engine, assets.path());
    Renderer::Install(*engine, std::make_unique<NullRenderer>());
    // The menu's tap to play and the end screen's continue are buttons, as in the game.
    engine->AddModule(std::make_unique<UiModule>());
    engine->scenes().LoadScene(GameAssets::kBootstrapScene);
    // The game manager arrives with the game scene, which the bootstrap scene has yet to load, so
    // the first frames may find none. The default limit of 3000 frames is 50 seconds of game time.
    return FramesUntil([this] {
        const GameManager* found = engine->FindObjectOfType<GameManager>();
        return found && !found->allCharacters().empty();
    });
}

// The driver is made anew for each call and nothing is lost by that, since the running game lives
// in the engine. The result is false when the limit is reached before done holds.
bool GameFixture::FramesUntil(const std::function<bool()>& done, int limit) {
    return HeadlessDriver(*engine, kFrame).RunUntil(done, limit);
}

void GameFixture::Frames(int count) {
    HeadlessDriver(*engine, kFrame).RunFrames(count);
}

void GameFixture::Tap() {
    // On the menu a finger taps once the tap-to-play control is on screen.
    if (InState(state<MainMenuState>())) {
        // Waits at most 120 frames, or 2 seconds. The result is not looked at: if the button never
        // shows, the tap is queued all the same and the caller's own check fails later.
        FramesUntil(
            [this] {
                const auto* menu = engine->FindObjectOfType<MainMenuScreenController>();
                // The menu screen and its button both start inactive in the scene, so either may
                // be missing or disabled during the first frames.
                const Button* play = menu ? menu->tapToPlayButton() : nullptr;
                return play && play->isActiveAndEnabled();
            },
            120);
    }
    // Queued for the next frame to be fed. Tap returns before that frame runs, so the caller has
    // to run frames to see any effect.
    script->Tap(script->framesFed(), {10, 10});
}

// The finger stays down for as many frames as the test runs before Release. With none run in
// between, press and release are queued for the same frame.
void GameFixture::Press() {
    script->At(script->framesFed(), [](Input& input) { input.PressPointer({10, 10}); });
}

void GameFixture::Release() {
    script->At(script->framesFed(), [](Input& input) { input.ReleasePointer({10, 10}); });
}

// Dereferences the search result at once, so it may be called only after Boot has returned true.
GameManager& GameFixture::manager() const {
    return *engine->FindObjectOfType<GameManager>();
}

OldPlayerController* GameFixture::player() const {
    return engine->FindObjectOfType<OldPlayerController>();
}

// Relies on the game scene holding a single Fsm; with a second one, InState could ask the wrong
// machine.
Fsm& GameFixture::flow() const {
    return *engine->FindObjectOfType<Fsm>();
}

}  // namespace brickfall::testing

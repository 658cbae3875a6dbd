#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace brickfall {

class DebugOptionSet;
class Engine;

// What testers change while the game runs, listed by the debug panel: the frame-rate switch,
// the player's level and a progress reset, and the publisher stand-in's switches. Values
// are fetched through the service registry on every access, so the panel always shows the
// live ones. One per engine (tests run several engines in one process).
class DebugOptions {
public:
    static constexpr const char* BASE_SETTINGS_CATEGORY = "Base Settings";
    static constexpr const char* PLAYER_DATA_CATEGORY = "Player Data";
    static constexpr const char* ADS_CATEGORY = "Ads";
    // The cohorts a tester may pick; the first takes the player out of every test.
    static constexpr const char* kNoCohort = "(none)";

    using PropertyChangedHandler =
        std::function<void(DebugOptions& sender, std::string_view propertyName)>;

    explicit DebugOptions(Engine& engine) : _engine(engine) {}
    // The engine's options, made on first use.
    static DebugOptions& Current(Engine& engine);
    // Gives the engine's debug panel, if it has one, the options to list.
    static void ShowOnDebugPanel(Engine& engine);

    // The game settings' force60Fps, in memory only; false without the settings.
    bool Force60Fps() const;
    void SetForce60Fps(bool force);
    // The player's level id; -1 without player data.
    int SetLevel() const;
    // Moves the player to that level id, and lays it at once when the main menu is up
    // (otherwise the next launch lays it). Raises no change notice.
    void SetSetLevel(int levelId);
    // A fresh progress record with nothing of the old one (its attempts and the linear
    // progression's counter included), saved at once; laid at once like SetLevel. Then
    // every value may have changed.
    void Reset();

    int AddPropertyChanged(PropertyChangedHandler handler);
    void RemovePropertyChanged(int subscription);
    // An empty name means every value may have changed.
    void OnPropertyChanged(std::string_view propertyName);

    // The options as the panel lists them.
    std::shared_ptr<DebugOptionSet> OptionSet();

private:
    void LaunchIfInMainMenu();

    Engine& _engine;
    std::map<int, PropertyChangedHandler> _propertyChanged;
    int _nextSubscription = 1;
};

}  // namespace brickfall

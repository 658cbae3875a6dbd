#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/levels/LevelLoaderSystemBase.h"
#include "framework/levels/TransitionMode.h"

namespace brickfall {
class UISystem;
}

namespace brickfall::levels {

// Loads each level by instantiating a level template from the assets folder, hiding the
// swap behind the panel manager's screen capture or fade. Level k (1-based) is the
// template at _path + _prefix + k; level numbers wrap around _numberOfLevels.
//
// Notifications of one load, in order: loading, (one frame later) unloaded, instantiated,
// loaded (once the transition is over, one frame later still).
class PrefabLevelLoaderSystem : public LevelLoaderSystemBase {
public:
    void Load(int levelNumber) override;
    bool SimulateLoadLevelIfExist() override;

    static void Describe(TypeBuilder<PrefabLevelLoaderSystem>& type) {
        LevelLoaderSystemBase::Describe(type);
        type.Field("_path", &PrefabLevelLoaderSystem::_path)
            .Field("_prefix", &PrefabLevelLoaderSystem::_prefix)
            .Field("_numberOfLevels", &PrefabLevelLoaderSystem::_numberOfLevels)
            .Field("_transitionMode", &PrefabLevelLoaderSystem::_transitionMode)
            .Field("_fadeDuration", &PrefabLevelLoaderSystem::_fadeDuration);
    }

protected:
    void Awake() override;

private:
    void StartUnload(CoroutineHandle capture = {});
    Coroutine UnloadSequence(CoroutineHandle capture);
    Coroutine FinishSequence(bool instantiated);
    // The stored level's template, instantiated; none (with the reason logged) when it
    // can't be.
    Level* InstantiateLevel() const;
    std::string LevelPath() const;

    std::string _path;
    std::string _prefix;
    int _numberOfLevels = 0;
    TransitionMode _transitionMode = TransitionMode::ScreenShot;
    float _fadeDuration = 0.25f;
    int _levelNumber = 0;
    Ref<UISystem> _uiSystem;
};

}  // namespace brickfall::levels

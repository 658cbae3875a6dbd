#include "framework/levels/PrefabLevelLoaderSystem.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "framework/ui/UISystem.h"

namespace brickfall::levels {
namespace {

constexpr const char* kLevelTag = "Level";

}  // namespace

void PrefabLevelLoaderSystem::Awake() {
    _uiSystem = ServiceLocator::GetSystem<UISystem>(engine());
    if (!_uiSystem) {
        Log::Error(
            "PrefabLevelLoaderSystem: no UISystem in the registry; level swaps are not hidden",
            this);
    }
}

void PrefabLevelLoaderSystem::Load(int levelNumber) {
    if (_numberOfLevels < 1) {
        Log::Error("PrefabLevelLoaderSystem: _numberOfLevels is " +
                       std::to_string(_numberOfLevels) + "; there is no level to load",
                   this);
        return;
    }
    _levelNumber = levelNumber;
    UISystem* ui = _uiSystem.Get();
    if (!ui) {
        StartUnload();
    } else if (_transitionMode == TransitionMode::Fade) {
        ui->FadeOut(_fadeDuration, [loader = Ref<PrefabLevelLoaderSystem>(this)] {
            if (loader) {
                loader->StartUnload();
            }
        });
    } else {
        StartUnload(ui->ShowScreenCapture());
    }
}

void PrefabLevelLoaderSystem::StartUnload(CoroutineHandle capture) {
    StartCoroutine(UnloadSequence(capture));
}

Coroutine PrefabLevelLoaderSystem::UnloadSequence(CoroutineHandle capture) {
    co_await NextFrame();
    // Asked for between frames, the capture is taken at the end of the frame this resumes
    // in; the old level must still be on screen then.
    if (engine().scheduler().IsRunning(capture)) {
        co_await capture;
    }
    RaiseLevelLoading();
    if (Level* current = _currentLevel.Get()) {
        engine().Destroy(current->gameObject());
    }
    _currentLevel.Reset();
    RaiseLevelUnloadedNextFrame();
    co_await NextFrame();
    // Unloaded is heard before the new level exists.
    RaiseDueNotices();
    _currentLevel = InstantiateLevel();
    if (_currentLevel) {
        RaiseLevelInstantiated();
    }
    StartCoroutine(FinishSequence(static_cast<bool>(_currentLevel)));
}

Coroutine PrefabLevelLoaderSystem::FinishSequence(bool instantiated) {
    co_await NextFrame();
    // Uncovered either way, so a level that failed to load leaves no covered screen behind;
    // only a level in place is reported as loaded.
    UISystem::Callback uncovered = [loader = Ref<PrefabLevelLoaderSystem>(this), instantiated] {
        if (loader && instantiated) {
            loader->RaiseLevelLoadedNextFrame();
        }
    };
    UISystem* ui = _uiSystem.Get();
    if (ui && _transitionMode == TransitionMode::Fade) {
        ui->FadeIn(_fadeDuration, std::move(uncovered));
    } else if (ui && ui->HasScreenCapture()) {
        ui->HideScreenCapture(_fadeDuration, std::move(uncovered));
    } else {
        // No capture to hide (nothing was drawn to capture, or there is no manager).
        uncovered();
    }
}

std::string PrefabLevelLoaderSystem::LevelPath() const {
    return _path + _prefix + std::to_string(_levelNumber % _numberOfLevels + 1);
}

Level* PrefabLevelLoaderSystem::InstantiateLevel() const {
    AssetDatabase* assets = AssetDatabase::Of(engine());
    if (!assets) {
        Log::Error("PrefabLevelLoaderSystem: no assets folder to load levels from", this);
        return nullptr;
    }
    const std::string path = LevelPath();
    const GameObject* original = assets->LoadTemplate(path);
    if (!original) {
        return nullptr;  // the asset database has said why
    }
    GameObject& instance = Instantiator::Instantiate(*original);
    Level* level = instance.GetComponent<Level>();
    if (!level) {
        Log::Error("PrefabLevelLoaderSystem: the level template '" + path +
                       "' has no Level component on its root",
                   this);
        engine().Destroy(instance);
    }
    return level;
}

bool PrefabLevelLoaderSystem::SimulateLoadLevelIfExist() {
    const GameObject* placed = engine().FindWithTag(kLevelTag);
    Level* level = placed ? placed->GetComponent<Level>() : nullptr;
    if (!level) {
        return false;
    }
    RaiseLevelLoading();
    _currentLevel = level;
    RaiseLevelInstantiated();
    RaiseLevelLoadedNextFrame();
    return true;
}

}  // namespace brickfall::levels

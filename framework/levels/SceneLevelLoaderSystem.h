#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "framework/SceneField.h"
#include "framework/levels/LevelLoaderSystemBase.h"

namespace brickfall::levels {

// Loads each level as a scene next to the loaded ones, one level scene at a time. Which
// scene a level number plays depends on the loop type: NONE stops after the last scene,
// LOOP starts again from the first, LOOP_BAGS plays every later pass through the scenes in
// a shuffled order that is the same whenever that pass comes round.
//
// Notifications of one load, in order: loading, then (when a level scene was loaded)
// unloaded, then loaded, each delayed one a frame after the last. It leaves CurrentLevel
// empty: a level scene's content is the scene itself.
class SceneLevelLoaderSystem : public LevelLoaderSystemBase {
public:
    std::vector<SceneField> scenes;

    // The scenes for NONE; without end (the largest int) for the looping types.
    int LevelCount() const override;
    // "Level not found" (an error) when the number plays no scene; nothing is then loaded
    // or notified.
    void Load(int levelNumber) override;
    void UnloadCurrent() override;

    static void Describe(TypeBuilder<SceneLevelLoaderSystem>& type) {
        LevelLoaderSystemBase::Describe(type);
        type.Field("scenes", &SceneLevelLoaderSystem::scenes);
    }

private:
    std::optional<std::size_t> SceneIndexOf(int levelNumber) const;
    // Scene indices in the order that pass number `pass` plays them.
    std::vector<std::size_t> BagOrder(int pass) const;
    Coroutine LoadSequence(std::string sceneName);
    Coroutine UnloadSequence();
    // Unloads the loaded level scene, waiting for it first when its load is still under way.
    Coroutine UnloadLoadedScene();

    std::optional<std::string> _loadedLevel;
};

}  // namespace brickfall::levels

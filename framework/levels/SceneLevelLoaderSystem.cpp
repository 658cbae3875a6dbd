/*
 * Maps a level number to a scene index, then loads that scene additively in a coroutine once the
 * previous level scene is unloaded. _loadedLevel holds the name of the level scene last requested,
 * and both loading and unloading rely on it to know what to remove. Shuffled orders are recomputed
 * from the pass number, so none is stored.
 */
#include "framework/levels/SceneLevelLoaderSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace brickfall::levels {

int SceneLevelLoaderSystem::LevelCount() const {
    return loopType == LoopType::NONE ? static_cast<int>(scenes.size())
                                      : std::numeric_limits<int>::max();
}

std::optional<std::size_t> SceneLevelLoaderSystem::SceneIndexOf(int levelNumber) const {
    const auto count = static_cast<int>(scenes.size());
    if (levelNumber < 0 || count == 0 || (loopType == LoopType::NONE && levelNumber >= count)) {
        return std::nullopt;
    }
    if (levelNumber < count) {
        return static_cast<std::size_t>(levelNumber);
    }
    // With 3 scenes, level 7 is position 1 of pass 2: LOOP plays scene index 1, LOOP_BAGS the
    // second entry of that pass's order.
    const auto position = static_cast<std::size_t>(levelNumber % count);
    if (loopType == LoopType::LOOP) {
        return position;
    }
    return BagOrder(levelNumber / count)[position];
}

std::vector<std::size_t> SceneLevelLoaderSystem::BagOrder(int pass) const {
    // One key per index, drawn in index order from a generator seeded with the pass.
    Random random(static_cast<std::uint64_t>(pass));
    std::vector<std::pair<std::uint32_t, std::size_t>> keyed;
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        keyed.emplace_back(random.NextUInt(), index);
    }
    // Sorting by the random keys produces the shuffle; a stable sort keeps equal keys in index
    // order, so a given pass has one definite result.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    for (const auto& [key, index] : keyed) {
        order.push_back(index);
    }
    return order;
}

void SceneLevelLoaderSystem::Load(int levelNumber) {
    const std::optional<std::size_t> index = SceneIndexOf(levelNumber);
    if (!index) {
        Log::Error("Level not found", this);
        return;
    }
    StartCoroutine(LoadSequence(scenes[*index].SceneName()));
}

Coroutine SceneLevelLoaderSystem::LoadSequence(std::string sceneName) {
    RaiseLevelLoading();
    if (_loadedLevel) {
        co_await UnloadLoadedScene();
        RaiseLevelUnloadedNextFrame();
    }
    // A name no scene answers to is logged by the scene manager; nothing is then in place.
    _loadedLevel.reset();
    if (!engine().scenes().LoadScene(sceneName, LoadSceneMode::Additive)) {
        co_return;
    }
    // Recorded once the load is accepted, before the scene is in place, so an unload requested in
    // between knows which name to wait for.
    _loadedLevel = std::move(sceneName);
    co_await NextFrame();
    RaiseLevelLoadedNextFrame();
}

void SceneLevelLoaderSystem::UnloadCurrent() {
    if (_loadedLevel) {
        StartCoroutine(UnloadSequence());
    }
}

Coroutine SceneLevelLoaderSystem::UnloadSequence() {
    co_await UnloadLoadedScene();
    _loadedLevel.reset();
    RaiseLevelUnloadedNextFrame();
}

Coroutine SceneLevelLoaderSystem::UnloadLoadedScene() {
    if (!_loadedLevel) {
        co_return;
    }
    const std::string name = *_loadedLevel;
    SceneManager& sceneManager = engine().scenes();
    // A load asked for this frame completes at the start of the next one.
    if (!sceneManager.GetSceneByName(name)) {
        co_await NextFrame();
    }
    // Looked up again because the wait may have brought the scene in; if it is still absent, there
    // is nothing to unload.
    if (Scene* scene = sceneManager.GetSceneByName(name)) {
        sceneManager.UnloadScene(*scene);
    }
}

}  // namespace brickfall::levels

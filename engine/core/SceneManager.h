#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace brickfall {

class Engine;

enum class LoadSceneMode { Single, Additive };

// The loaded scenes and the active one (where new objects go), plus the scene that holds
// objects kept across scene changes; that one is not counted among the loaded scenes.
// Scenes come from named builders; a load completes at the start of the next frame.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // Single unloads every loaded scene first and makes the new one active; Additive keeps
    // them and the active scene. Returns false (and logs) for a name no builder knows.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // An empty scene, loaded at once.
    Scene& CreateScene(std::string name);
    void UnloadScene(Scene& scene);

    int sceneCount() const { return static_cast<int>(_loaded.size()); }
    Scene& GetSceneAt(int index) const { return *_loaded.at(static_cast<std::size_t>(index)); }
    Scene* GetSceneByName(std::string_view name) const;
    // The active scene; made (as "Untitled") when none is loaded.
    Scene& GetActiveScene();
    bool SetActiveScene(Scene& scene);
    Scene& persistentScene() { return *_persistent; }

    // Loaded scenes in order, then the persistent scene.
    std::vector<Scene*> AllScenes() const;

    // Engine side.
    void CompletePendingLoads();
    void UnloadAll();

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };
    void Complete(const PendingLoad& load);

    Engine& _engine;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::vector<PendingLoad> _pending;
};

}  // namespace brickfall

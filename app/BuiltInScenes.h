#pragma once

namespace brickfall {

class Scene;
class SceneManager;

// The bootstrap scene (the registry with its systems, and App) and the game scene, built in
// code until scenes are read from designer data.
class BuiltInScenes {
public:
    static constexpr const char* kBootstrap = "Bootstrap";
    static constexpr const char* kGame = "Game";

    static void Register(SceneManager& scenes);
    static void BuildBootstrap(Scene& scene);
    static void BuildGame(Scene& scene);
};

}  // namespace brickfall

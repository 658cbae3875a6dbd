#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/SceneField.h"

namespace brickfall {

class ServiceLocator;

// The bootstrap component: once every system is ready it loads the game scene next to the
// bootstrap scene, makes it active and tells the systems the game is loaded. It runs before
// the registry in each frame, so readiness found in one frame starts the load in the next.
class App : public Behaviour {
public:
    static constexpr int kExecutionOrder = -500;
    // The application's version, as the analytics services are told it.
    static constexpr const char* kVersion = "0.1.0";

    SceneField initialScene;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnGameLoaded();

    static void Describe(TypeBuilder<App>& type) { type.Field("initialScene", &App::initialScene); }

protected:
    void Awake() override;
    void Update() override;

private:
    Coroutine LoadSequence();

    bool _gameLoaded = false;
    Ref<ServiceLocator> _serviceLocator;
};

}  // namespace brickfall

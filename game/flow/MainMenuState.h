#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/flow/FlowState.h"
#include "presentation/screens/ScreenFade.h"

namespace brickfall {

class GameObject;

// The tap-to-play menu: shows the menu a moment after it is entered, takes input after one
// second, and leaves with "play" once its tap-to-play control (or the start booster's reward)
// asks; a request made earlier is kept until then.
class MainMenuState : public FlowState {
public:
    static constexpr const char* PLAY_EVENT = "play";
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kInputDelay = 0.5f;

    // The tap-to-play control.
    void StartLevel() { startLevel = true; }
    bool ignoresInput() const { return _ignoreInput; }

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        FsmState::Describe(type);
        type.Field("_mainMenuScreen", &MainMenuState::_mainMenuScreen)
            .Field("_fadeinOutCamera", &MainMenuState::_fadeinOutCamera)
            .Field("_cam", &MainMenuState::_cam);
    }

    bool startLevel = false;

protected:
    void Awake() override;
    void OnEnter() override;
    std::string OnUpdate() override;
    void OnExit() override;

private:
    Coroutine OnRealEnter(float delay, float delay2);

    Ref<GameObject> _mainMenuScreen;
    Ref<ScreenFade> _fadeinOutCamera;
    Ref<GameObject> _cam;
    bool _ignoreInput = true;
};

}  // namespace brickfall

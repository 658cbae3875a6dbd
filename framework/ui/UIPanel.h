#pragma once

#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Canvas;
class UISystem;

// A panel of the user interface: a component on its own canvas, under the UIRoot that
// registers it with the panel manager. The manager opens panels by type and keeps them
// on a stack; the hooks below tell a subclass what happened, one frame after the call.
class UIPanel : public Behaviour {
public:
    // Kept for whoever opened the panel; the manager never calls it.
    std::function<void(UIPanel&)> callbackOnClose;

    bool BlurBackground() const { return _blurBackground; }
    // The panel's canvas sorting order; 0 without a canvas.
    int GetSortOrder() const;
    void SetSortOrder(int order);

    // Hooks for subclasses; the base does nothing in any of them. OnTapOutside and
    // OnBackButton are for the game's input handling to call; the manager does not.
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnInAnimationFinished() {}
    virtual void OnTapOutside() {}
    virtual void OnBackButton() {}

    template <class T>
    static void Describe(TypeBuilder<T>& type) {
        type.Field("_autoOpen", &UIPanel::_autoOpen)
            .Field("_blurBackground", &UIPanel::_blurBackground);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Timed sequences for subclasses to start; an animated panel replaces them with its own.
    // In: one frame, then OnInAnimationFinished(). Out: one frame, then the manager closes
    // the top panel and this panel's object is deactivated. Idle: nothing to play.
    virtual Coroutine PlayInAnimations();
    virtual Coroutine PlayOutAnimation();
    virtual Coroutine PlayIdleAnimation();

    UISystem* uiSystem() const;

    bool _isHidding = false;

private:
    bool _autoOpen = false;
    bool _blurBackground = false;
    Ref<UISystem> _uiSystem;
    Ref<Canvas> _canvas;
};

}  // namespace brickfall

#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace brickfall {

class UISystem;

// The root of the panels on a UI canvas: at creation it registers every panel below it
// (active or not) with the panel manager and becomes the manager's root. It holds the
// three full-screen layers the manager drives: the fade, the frozen screen capture and the
// blur behind the top panel.
//
// The blur layer is drawn as its image and colour: the engine's UI has no blurring pass
// yet, so a designer gives it a translucent veil (or a picture) until one exists.
class UIRoot : public Behaviour {
public:
    static constexpr int kExecutionOrder = -400;

    int ExecutionOrder() const override { return kExecutionOrder; }

    Image* FadeImage() const { return _fadeImage.Get(); }
    RawImage* ScreenCaptureImage() const { return _screenShotImage.Get(); }
    // On its own canvas, so the manager can sort it just behind the top panel.
    RawImage* BlurImage() const { return _blurImage.Get(); }

    static void Describe(TypeBuilder<UIRoot>& type) {
        type.Field("_fadeImage", &UIRoot::_fadeImage)
            .Field("_screenShotImage", &UIRoot::_screenShotImage)
            .Field("_blurImage", &UIRoot::_blurImage);
    }

protected:
    void Awake() override;

private:
    Ref<Image> _fadeImage;
    Ref<RawImage> _screenShotImage;
    Ref<RawImage> _blurImage;
    Ref<UISystem> _uiSystem;
};

}  // namespace brickfall

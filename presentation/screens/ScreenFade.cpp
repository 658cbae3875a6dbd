/*
 * Both fades share FadeTo, which tweens only the veil's alpha and keeps its colour.
 */
#include "presentation/screens/ScreenFade.h"

#include "engine/ui/GraphicTweens.h"

namespace brickfall {

void ScreenFade::StartFadeIn() {
    FadeTo(1.0f);
}

void ScreenFade::StartFadeOut() {
    FadeTo(0.0f);
}

float ScreenFade::coverage() const {
    const Graphic* veil = _veil.Get();
    return veil ? veil->color().a : 0.0f;
}

void ScreenFade::FadeTo(float alpha) {
    Graphic* veil = _veil.Get();
    if (!veil) {
        return;
    }
    // Stops a running fade so two never drive the veil; the new one starts from the current alpha.
    _tween.Kill();
    glm::vec4 color = veil->color();
    color.a = alpha;
    _tween = TweenColor(*veil, color, kFadeTime).SetUnscaled();
}

}  // namespace brickfall

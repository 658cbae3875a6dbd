#pragma once

#include "engine/anim/Tween.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace brickfall {

// Covers and uncovers the view with a full-screen veil between screens. It runs in real
// time, so a stopped game (the crash menu) still fades.
class ScreenFade final : public Behaviour {
public:
    static constexpr float kFadeTime = 0.4f;

    // Covers the view.
    void StartFadeIn();
    // Uncovers it.
    void StartFadeOut();
    float coverage() const;

    static void Describe(TypeBuilder<ScreenFade>& type) { type.Field("_veil", &ScreenFade::_veil); }

private:
    void FadeTo(float alpha);

    Ref<Graphic> _veil;
    Tween _tween;
};

}  // namespace brickfall

/*
 * Plays a named state on the star graphics by tweening their colours. Play maps the name to a
 * target colour, a time and a number of passes; an unknown name leaves the running tweens and the
 * current state as they were. TweenStars stops the old tweens before it starts new ones, so two
 * never drive one star.
 */
#include "presentation/hud/StarMeterAnimation.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/GraphicTweens.h"

namespace brickfall {

bool StarMeterAnimation::Play(std::string_view state) {
    if (state == kFire) {
        TweenStars(_fireColor, kFlickerTime, kFlickerPasses);
    } else if (state == kCrash) {
        TweenStars(_crashColor, kCrashTime, 1);
    } else if (state == kIdle) {
        TweenStars(_restColor, 0.0f, 0);
    } else {
        Log::Error("StarMeterAnimation: no state '" + std::string(state) + "'", this, "ui");
        return false;
    }
    // Stores the class's own constant, since `state` is a view whose text may not outlive the
    // call.
    _state = state == kFire ? kFire : state == kCrash ? kCrash : kIdle;
    return true;
}

void StarMeterAnimation::TweenStars(const glm::vec4& to, float time, int passes) {
    for (Tween& tween : _tweens) {
        tween.Kill();
    }
    _tweens.clear();
    for (const Ref<Graphic>& star : _stars) {
        Graphic* graphic = star.Get();
        if (!graphic) {
            continue;
        }
        graphic->SetColor(_restColor);
        if (passes == 0) {
            continue;
        }
        Tween tween = TweenColor(*graphic, to, time);
        if (passes > 1) {
            tween.SetLoops(passes, LoopType::Yoyo);
        }
        _tweens.push_back(tween);
    }
}

}  // namespace brickfall

#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace brickfall {

// The star meter's animation states, played by name: the stars flare and flicker when the
// meter is full, flush red when it drops, and come back to their resting colour.
class StarMeterAnimation final : public Behaviour {
public:
    static constexpr std::string_view kFire = "starmeter_fire";
    static constexpr std::string_view kCrash = "starmeter_crash";
    static constexpr std::string_view kIdle = "starmeter_idle";
    static constexpr float kFlickerTime = 0.25f;
    static constexpr int kFlickerPasses = 8;
    static constexpr float kCrashTime = 0.2f;

    // False (and an error) for a state it does not have.
    bool Play(std::string_view state);
    std::string_view state() const { return _state; }

    static void Describe(TypeBuilder<StarMeterAnimation>& type) {
        type.Field("_stars", &StarMeterAnimation::_stars)
            .Field("_restColor", &StarMeterAnimation::_restColor)
            .Field("_fireColor", &StarMeterAnimation::_fireColor)
            .Field("_crashColor", &StarMeterAnimation::_crashColor);
    }

private:
    void TweenStars(const glm::vec4& to, float time, int passes);

    std::vector<Ref<Graphic>> _stars;
    glm::vec4 _restColor{1.0f, 0.84f, 0.2f, 1.0f};
    glm::vec4 _fireColor{1.0f, 0.35f, 0.1f, 1.0f};
    glm::vec4 _crashColor{0.85f, 0.1f, 0.1f, 1.0f};
    std::vector<Tween> _tweens;
    std::string_view _state = kIdle;
};

}  // namespace brickfall

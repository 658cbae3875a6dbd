#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "presentation/screens/TutorialSwipeAnimationListener.h"

namespace brickfall {

// The tutorial hand's loop: it travels from one point to another and back to the start,
// over and over, in real time (the hints slow the game down), and tells its listener each
// time a loop starts.
class HintHandMotion final : public Behaviour {
public:
    static void Describe(TypeBuilder<HintHandMotion>& type) {
        type.Field("_from", &HintHandMotion::_from)
            .Field("_to", &HintHandMotion::_to)
            .Field("_period", &HintHandMotion::_period)
            .Field("_listener", &HintHandMotion::_listener);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    glm::vec2 _from{0.0f};
    glm::vec2 _to{0.0f, -120.0f};
    float _period = 1.2f;
    Ref<TutorialSwipeAnimationListener> _listener;
    float _elapsed = 0.0f;
};

}  // namespace brickfall

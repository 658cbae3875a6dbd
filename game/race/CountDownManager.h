#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// The start countdown: its animation plays while its object is active and calls
// OnCountDownAnimationFinished at its last frame; listeners then learn the race may start.
class CountDownManager : public Behaviour {
public:
    using FinishHandler = std::function<void(CountDownManager& sender, int value)>;
    static constexpr float kHideDelay = 1.0f;

    // OnCountDownFinish: returns an id for RemoveOnCountDownFinish.
    int AddOnCountDownFinish(FinishHandler handler);
    void RemoveOnCountDownFinish(int id);

    // The animation events: each number shown ticks; the countdown's end starts the race.
    void OnCountDownTick();
    void OnCountDownAnimationFinished();
    void Hide();

    const MethodTable& Methods() const override;
    static void Describe(TypeBuilder<CountDownManager>& /*type*/) {}

protected:
    void OnEnable() override;

private:
    std::vector<std::pair<int, FinishHandler>> _onCountDownFinish;
    int _nextListenerId = 1;
};

}  // namespace brickfall

#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"

namespace brickfall {

class TweenRunner;
struct TweenRecord;

enum class LoopType { Restart, Yoyo };

// A handle to one running tween; settings chain: TweenScale(t, {2, 2, 2}, 0.3f)
// .SetEase(Ease::OutBack).OnComplete(...). Reads inactive once the tween has completed,
// was killed, or its target was destroyed.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds before it starts; the start value is read when it starts.
    Tween& SetDelay(float seconds);
    // Passes to play (-1: forever); Yoyo plays every second pass backwards.
    Tween& SetLoops(int passes, LoopType type = LoopType::Restart);
    // Real time instead of scaled time.
    Tween& SetUnscaled(bool unscaled = true);
    // Called once, after the last pass has set the end value; never for a killed tween.
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it is; no completion.
    void Kill();
    bool IsActive() const;

private:
    friend class TweenRunner;
    Tween(Ref<TweenRunner> runner, std::uint64_t id) : _runner(runner), _id(id) {}
    TweenRecord* Record() const;

    Ref<TweenRunner> _runner;
    std::uint64_t _id = 0;
};

}  // namespace brickfall

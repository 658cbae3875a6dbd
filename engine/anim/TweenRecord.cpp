/*
 * Turns frame time into eased progress for one tween: Step waits out the delay, reads the start
 * value on the first playing step, then applies progress until the last pass ends.
 */
#include "engine/anim/TweenRecord.h"

#include <cmath>

namespace brickfall {

bool TweenRecord::Step(float seconds) {
    elapsed += seconds;
    if (elapsed < delay) {
        return false;
    }
    if (!apply) {
        apply = start();
    }
    const double playing = elapsed - delay;
    const bool finished =
        passes >= 0 && (duration <= 0.0f || playing >= static_cast<double>(duration) * passes);
    apply(ApplyEase(ease, ProgressAt(playing, finished)));
    dead = finished;
    return finished;
}

float TweenRecord::ProgressAt(double playing, bool finished) const {
    const double passesPlayed = duration > 0.0f ? playing / duration : 0.0;
    // With a duration of 0.5, 1.25 seconds of play is 2.5 passes, so pass 2 is halfway. A finished
    // tween is pinned to the end of its last pass, where floor would already open the next; two
    // Yoyo passes therefore finish at progress 0.
    const double pass = finished ? passes - 1 : std::floor(passesPlayed);
    const float within = finished ? 1.0f : static_cast<float>(passesPlayed - pass);
    const bool backwards = loopType == LoopType::Yoyo && static_cast<std::int64_t>(pass) % 2 == 1;
    return backwards ? 1.0f - within : within;
}

}  // namespace brickfall

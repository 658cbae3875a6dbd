/*
 * Turns a running count of passes into a phase, a pose and the events crossed; sampling writes
 * curves first, then motions, into a pose the caller has filled.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace brickfall {

float AnimationClip::PhaseAt(double normalizedTime) const {
    if (!loop) {
        return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
    }
    return static_cast<float>(normalizedTime - std::floor(normalizedTime));
}

void AnimationClip::Sample(double normalizedTime, Pose& pose,
                           std::span<const glm::vec3> restEulers) const {
    const float phase = PhaseAt(normalizedTime);
    for (const TransformCurve& curve : curves) {
        const auto target = static_cast<std::size_t>(curve.target);
        curve.Sample(phase * length, pose[target],
                     target < restEulers.size() ? &restEulers[target] : nullptr);
    }
    for (const ProceduralMotion& motion : motions) {
        motion.Sample(phase, pose[static_cast<std::size_t>(motion.target)]);
    }
}

std::vector<AnimationClip::DueEvent> AnimationClip::EventsBetween(double from, double to) const {
    std::vector<DueEvent> due;
    for (const AnimationEvent& event : events) {
        if (!loop) {
            // Time keeps growing past 1 in a clip that doesn't loop, so an event at 1 fires on the
            // step that goes beyond it.
            if (from <= event.time && event.time < to) {
                due.push_back({event.time, &event});
            }
            continue;
        }
        // The event's time in each pass that [from, to) reaches.
        for (double at = event.time + std::max(0.0, std::ceil(from - event.time)); at < to;
             at += 1.0) {
            // An event at 0.25 between 1.5 and 3.5: ceil(1.25) is 2, so it is due at 2.25 and
            // 3.25.
            due.push_back({at, &event});
        }
    }
    // Ties keep the clip's own event order.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueEvent& a, const DueEvent& b) { return a.at < b.at; });
    return due;
}

}  // namespace brickfall

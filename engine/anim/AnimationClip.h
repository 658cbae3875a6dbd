#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/anim/ProceduralMotion.h"
#include "engine/anim/TransformCurve.h"
#include "engine/anim/TransformPose.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// A method called by name on the animator's object when its clip passes `time`
// (normalized: 0 is the start of a pass, 1 its end).
struct AnimationEvent {
    float time = 0.0f;
    std::string function;

    static void Describe(TypeBuilder<AnimationEvent>& type) {
        type.Field("time", &AnimationEvent::time).Field("function", &AnimationEvent::function);
    }
};

// Keyframed curves and procedural motions played together over `length` seconds, once or
// looping, with events along the way.
struct AnimationClip {
    std::string name;
    // Seconds of one pass; 0 takes the last key's time.
    float length = 0.0f;
    bool loop = false;
    std::vector<TransformCurve> curves;
    std::vector<ProceduralMotion> motions;
    std::vector<AnimationEvent> events;

    // Where in a pass the clip is after `normalizedTime` passes (held at the end unless it
    // loops).
    float PhaseAt(double normalizedTime) const;
    // Writes the clip's pose at that time over `pose` (indexed by the controller's targets),
    // which starts as the targets' rest poses; `restEulers`, when not empty, holds their rest
    // rotations in Euler degrees, in the same order.
    void Sample(double normalizedTime, Pose& pose,
                std::span<const glm::vec3> restEulers = {}) const;
    // Calls `fire` for every event in [from, to) of normalized time, in time order, once per
    // pass crossed.
    template <class Fire>
    void ForEachEventBetween(double from, double to, Fire&& fire) const;

    static void Describe(TypeBuilder<AnimationClip>& type) {
        type.Field("name", &AnimationClip::name)
            .Field("length", &AnimationClip::length)
            .Field("loop", &AnimationClip::loop)
            .Field("curves", &AnimationClip::curves)
            .Field("motions", &AnimationClip::motions)
            .Field("events", &AnimationClip::events);
    }

private:
    struct DueEvent {
        double at;
        const AnimationEvent* event;
    };
    std::vector<DueEvent> EventsBetween(double from, double to) const;
};

template <class Fire>
void AnimationClip::ForEachEventBetween(double from, double to, Fire&& fire) const {
    for (const DueEvent& due : EventsBetween(from, to)) {
        if (!fire(*due.event)) {
            return;
        }
    }
}

}  // namespace brickfall

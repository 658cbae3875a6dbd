#pragma once

#include "engine/core/Ref.h"

namespace brickfall {

class ActiveRagdoll;
class AnimationCurve;

// The racer's knock-down as its active ragdoll lives it: the limbs go limp along one curve
// and come back to the animated pose along another; otherwise they are pinned to it and
// kinematic. It also knows whether a knock-down is under way, so a second one never starts.
// Bound when the racer is created; without a ragdoll only that knowledge is kept.
class RagdollBlend {
public:
    void Bind(ActiveRagdoll* puppet);
    ActiveRagdoll* puppet() const;
    bool knockedDown() const { return _coroutineRunning; }

    // A knock-down starts: the limbs simulated, their joints limited, colliding with one another.
    void BeginKnockdown();
    // Pins and muscles let go as `curve` rises over `progress` (0 at the hit, 1 when limp).
    void IntoRagdoll(const AnimationCurve& curve, float progress) const;
    void Limp() const;
    // Pins and muscles take hold as `curve` rises over `progress`; past half strength the
    // joints lose their limits and the limbs pass through one another again. The strength.
    float BackToAnim(const AnimationCurve& curve, float progress) const;
    // Back on its feet, or frozen in the middle of it: pinned, kinematic, the knock-down over.
    void Recovered();
    // As at a level start: pinned, kinematic, joints free, limbs passing through one another.
    void Reset();

private:
    void SetWeights(float weight) const;
    void SetJointsAndContacts(bool on) const;

    Ref<ActiveRagdoll> _puppet;
    bool _coroutineRunning = false;
};

}  // namespace brickfall

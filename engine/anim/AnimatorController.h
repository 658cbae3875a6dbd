#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// What an Animator plays: parameters, clips, states and the transitions between them.
// Designer data (a data asset of type "AnimatorController"), shared by every animator that
// names it; resolved once after reading, so names that name nothing are load errors.
struct AnimatorController {
    // A transform the clips animate, by its path below the animator, with the union of the
    // channels any clip writes to it.
    struct Target {
        std::string path;
        std::uint8_t channels = 0;
    };

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Empty means the first state.
    std::string defaultState;

    // Binds every name to its index; the first problem found, or empty when all is well.
    // Controllers built in code call it before use; loading calls it through Check.
    std::string Resolve();
    bool resolved() const { return _resolved; }

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int defaultStateIndex() const { return _defaultState; }
    const std::vector<Target>& targets() const { return _targets; }
    // The transitions an animator in `state` may take, in the order it tries them: those
    // from any state, then those from `state`, each in data order. Indices into transitions.
    const std::vector<int>& TransitionsTriedIn(int state) const {
        return _transitionsTried[static_cast<std::size_t>(state)];
    }

    static void Describe(TypeBuilder<AnimatorController>& type) {
        type.Field("parameters", &AnimatorController::parameters)
            .Field("clips", &AnimatorController::clips)
            .Field("states", &AnimatorController::states)
            .Field("transitions", &AnimatorController::transitions)
            .Field("defaultState", &AnimatorController::defaultState)
            .Check(&AnimatorController::Check);
    }

private:
    void Check(ReadContext& context);
    std::string ResolveClips();
    std::string ResolveStates();
    std::string ResolveTransition(AnimatorTransition& transition, std::size_t index);
    std::string ResolveCondition(AnimatorCondition& condition, const std::string& where);
    int TargetFor(const std::string& path, std::uint8_t channels);
    void ListTransitionsTried();

    std::vector<Target> _targets;
    // Per state: an animator checks its transitions every frame.
    std::vector<std::vector<int>> _transitionsTried;
    int _defaultState = 0;
    bool _resolved = false;
};

}  // namespace brickfall

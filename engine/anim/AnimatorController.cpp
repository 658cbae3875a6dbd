/*
 * Checks a controller's data and turns the names in it into indices for playback. Resolve runs the
 * steps in dependency order and stops at the first problem, returned as text where an empty string
 * means success. Clips come before states and states before transitions, since each step looks up
 * names whose uniqueness an earlier one has checked. Success also builds the per-state lists of
 * transitions to try; indices go stale if the lists are edited afterwards, until Resolve runs
 * again.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <set>

#include "engine/assets/ReadContext.h"

namespace brickfall {
namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The first empty or repeated name, as a problem; empty when the names are fine.
template <class Item>
std::string NamesProblem(const std::vector<Item>& items, std::string_view what) {
    std::set<std::string, std::less<>> seen;
    for (const Item& item : items) {
        if (item.name.empty()) {
            return std::string(what) + " without a name";
        }
        if (!seen.insert(item.name).second) {
            return "two " + std::string(what) + "s named " + Quoted(item.name);
        }
    }
    return {};
}

template <class Item>
int IndexOf(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const Item& item) { return item.name == name; });
    // -1 stands for a missing name throughout these lookups; with unique names the first match is
    // the only one.
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        // Float parameters get only Greater and Less; exact comparison is kept for Int.
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

bool IsFloatParameter(const std::vector<AnimatorParameter>& parameters, int index) {
    // A name that wasn't found arrives as -1 and fails like a wrong type, so the caller needs one
    // check.
    return index >= 0 &&
           parameters[static_cast<std::size_t>(index)].type == AnimatorParameterType::Float;
}

}  // namespace

void AnimatorController::Check(ReadContext& context) {
    const std::string problem = Resolve();
    if (!problem.empty()) {
        context.Fail(problem);
    }
}

std::string AnimatorController::Resolve() {
    // Cleared first so a failure leaves the controller unresolved, and a second run doesn't add to
    // the targets of the first.
    _resolved = false;
    _targets.clear();
    std::string problem = NamesProblem(parameters, "parameter");
    if (problem.empty()) {
        problem = ResolveClips();
    }
    if (problem.empty()) {
        problem = ResolveStates();
    }
    for (std::size_t index = 0; problem.empty() && index < transitions.size(); ++index) {
        problem = ResolveTransition(transitions[index], index);
    }
    _resolved = problem.empty();
    if (_resolved) {
        ListTransitionsTried();
    }
    return problem;
}

void AnimatorController::ListTransitionsTried() {
    _transitionsTried.assign(states.size(), {});
    for (std::size_t state = 0; state < states.size(); ++state) {
        // This loop puts transitions from any state ahead of the state's own, each group in list
        // order. With transition 0 from state 0, 1 from any state and 2 from state 0, state 0
        // tries 1, 0, 2 and other states only 1.
        for (const bool anyState : {true, false}) {
            for (std::size_t index = 0; index < transitions.size(); ++index) {
                const int from = transitions[index].fromIndex;
                if (anyState ? from < 0 : from == static_cast<int>(state)) {
                    _transitionsTried[state].push_back(static_cast<int>(index));
                }
            }
        }
    }
}

std::string AnimatorController::ResolveClips() {
    if (std::string problem = NamesProblem(clips, "clip"); !problem.empty()) {
        return problem;
    }
    for (AnimationClip& clip : clips) {
        // Lists targets that already have a rotation curve in this clip. Rotation curves on
        // targets 2, 2 and 5 get startsFromRest true, false and true.
        std::vector<int> turned;
        for (TransformCurve& curve : clip.curves) {
            curve.target = TargetFor(curve.path, curve.channel());
            const bool turns = curve.property == TransformProperty::Rotation;
            curve.startsFromRest =
                turns && std::find(turned.begin(), turned.end(), curve.target) == turned.end();
            if (turns) {
                turned.push_back(curve.target);
            }
        }
        for (ProceduralMotion& motion : clip.motions) {
            motion.target = TargetFor(motion.path, motion.channels());
        }
        // Without a given length the latest key of any curve sets it: curves ending at 0.8 and 1.5
        // give 1.5. Motions don't count, so a clip made only of them must state its length.
        if (clip.length <= 0.0f) {
            for (const TransformCurve& curve : clip.curves) {
                clip.length = std::max(clip.length, curve.lastKeyTime());
            }
        }
        // Playback divides by the length.
        if (clip.length <= 0.0f) {
            return "clip " + Quoted(clip.name) + " needs a length above 0 (or keys after 0)";
        }
        for (const AnimationEvent& event : clip.events) {
            if (event.function.empty() || event.time < 0.0f || event.time > 1.0f) {
                return "clip " + Quoted(clip.name) +
                       " has an event without a function or outside the times 0..1";
            }
        }
    }
    return {};
}

std::string AnimatorController::ResolveStates() {
    if (states.empty()) {
        return "a controller needs at least one state";
    }
    if (std::string problem = NamesProblem(states, "state"); !problem.empty()) {
        return problem;
    }
    // Transitions use this name as their marker for any state, so a state carrying it could not be
    // told apart as a source.
    if (IndexOf(states, AnimatorTransition::kAnyState) >= 0) {
        return "no state may be named " + Quoted(AnimatorTransition::kAnyState);
    }
    for (AnimatorState& state : states) {
        // An empty clip name is allowed and gives -1, which playback treats as holding the rest
        // pose; the check below keeps an unknown name from passing as that.
        state.clipIndex = state.clip.empty() ? -1 : IndexOf(clips, state.clip);
        if (!state.clip.empty() && state.clipIndex < 0) {
            return "state " + Quoted(state.name) + " plays " + Quoted(state.clip) +
                   ", which is not among the clips";
        }
        if (!state.speedParameter.empty() &&
            !IsFloatParameter(parameters, FindParameter(state.speedParameter))) {
            return "state " + Quoted(state.name) + " takes its speed from " +
                   Quoted(state.speedParameter) + ", which is not a Float parameter";
        }
    }
    // The first state is the fallback; the list is known not to be empty here.
    _defaultState = defaultState.empty() ? 0 : IndexOf(states, defaultState);
    if (_defaultState < 0) {
        return "the default state " + Quoted(defaultState) + " is not among the states";
    }
    return {};
}

std::string AnimatorController::ResolveTransition(AnimatorTransition& transition,
                                                  std::size_t index) {
    const std::string where = "transition " + std::to_string(index) + " (" + transition.from +
                              " -> " + transition.to + ")";
    // -1 means any state here but also a failed lookup, so the check below must reject unknown
    // names before they match every state.
    transition.fromIndex = transition.fromAnyState() ? -1 : IndexOf(states, transition.from);
    transition.toIndex = IndexOf(states, transition.to);
    if (!transition.fromAnyState() && transition.fromIndex < 0) {
        return where + ": no state named " + Quoted(transition.from);
    }
    if (transition.toIndex < 0) {
        return where + ": no state named " + Quoted(transition.to);
    }
    // With neither, nothing would hold the transition back.
    if (!transition.hasExitTime && transition.conditions.empty()) {
        return where + ": needs a condition or an exit time";
    }
    // 0 is allowed and switches states without a fade.
    if (transition.duration < 0.0f) {
        return where + ": the duration can't be negative";
    }
    for (AnimatorCondition& condition : transition.conditions) {
        if (std::string problem = ResolveCondition(condition, where); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string AnimatorController::ResolveCondition(AnimatorCondition& condition,
                                                 const std::string& where) {
    condition.parameterIndex = IndexOf(parameters, condition.parameter);
    if (condition.parameterIndex < 0) {
        return where + ": no parameter named " + Quoted(condition.parameter);
    }
    const AnimatorParameter& parameter =
        parameters[static_cast<std::size_t>(condition.parameterIndex)];
    if (!ModeFits(condition.mode, parameter.type)) {
        // The names are looked up by enum value, so the entries must keep the enum's order.
        return where + ": the condition on " + Quoted(parameter.name) + " can't use " +
               std::string(
                   EnumNames<ConditionMode>::entries[static_cast<int>(condition.mode)].second) +
               " on a " +
               std::string(
                   EnumNames<AnimatorParameterType>::entries[static_cast<int>(parameter.type)]
                       .second);
    }
    return {};
}

int AnimatorController::TargetFor(const std::string& path, std::uint8_t channels) {
    auto found = std::find_if(_targets.begin(), _targets.end(),
                              [&](const Target& target) { return target.path == path; });
    if (found == _targets.end()) {
        // New targets go at the end, so indices already handed to curves and motions stay valid.
        found = _targets.insert(_targets.end(), Target{path, 0});
    }
    // One object moved by one clip and turned by another becomes a single target with both
    // channels set.
    found->channels |= channels;
    return static_cast<int>(found - _targets.begin());
}

int AnimatorController::FindState(std::string_view name) const {
    return IndexOf(states, name);
}

int AnimatorController::FindParameter(std::string_view name) const {
    return IndexOf(parameters, name);
}

}  // namespace brickfall

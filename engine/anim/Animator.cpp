/*
 * Plays a resolved controller: each update moves the playback forward, fires the events it passed,
 * tries transitions or continues a fade, and writes the blended pose to the transforms. Bind must
 * succeed before any of this runs, because it fills the targets whose order matches the pose and
 * the controller's target indices. Event handlers are called in the middle of an update and may
 * rebind, replay or destroy the animator, so a generation counter and a self reference are checked
 * after each event.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace brickfall {
namespace {

const std::string kNoState;

// A resolved controller marks transitions from any state with the index -1: reading it
// spares comparing state names for every transition every frame.
bool FromAnyState(const AnimatorTransition& transition) {
    return transition.fromIndex < 0;
}

TransformPose PoseOf(const Transform& transform) {
    return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    if (controller && !controller->resolved()) {
        // A controller that fails to resolve is dropped, and Bind then leaves the animator
        // unbound, so Update does nothing.
        if (const std::string problem = controller->Resolve(); !problem.empty()) {
            Log::Error("Animator controller not usable: " + problem, this);
            controller.reset();
        }
    }
    _controller = AssetRef<AnimatorController>({}, std::move(controller));
    Bind();
}

void Animator::SetSpeed(float speed) {
    _speed = std::max(speed, 0.0f);
}

void Animator::Awake() {
    Bind();
}

void Animator::Bind() {
    ++_generation;
    _targets.clear();
    _restEulers.clear();
    _next.reset();
    _bound = static_cast<bool>(_controller) && _controller->resolved();
    if (!_bound) {
        return;
    }
    _parameters.Reset(*_controller.Get(), this);
    for (const AnimatorController::Target& target : _controller->targets()) {
        Transform* found = target.path.empty() ? &transform() : transform().Find(target.path);
        if (!found) {
            Log::Warning("The animator finds nothing at '" + target.path + "' to animate", this);
        }
        // A missing object still takes a slot, because poses are indexed by the controller's
        // target order. The rest pose is whatever the transform holds at this moment.
        _targets.push_back(
            {Ref<Transform>(found), found ? PoseOf(*found) : TransformPose{}, target.channels});
        _restEulers.push_back(Transform::ToEuler(_targets.back().rest.rotation));
    }
    _current = {_controller->defaultStateIndex(), 0.0};
}

void Animator::Update() {
    if (!_bound) {
        return;
    }
    const Time& clock = engine().time();
    const float seconds = _updateMode == AnimatorUpdateMode::UnscaledTime
                              ? clock.unscaledDeltaTime()
                              : clock.deltaTime();
    Advance(seconds * _speed);
}

void Animator::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    // False means the animator may no longer exist, so nothing here may touch a member afterwards.
    if (!AdvancePlayback(_current, seconds)) {
        return;
    }
    if (_next) {
        if (!AdvancePlayback(*_next, seconds)) {
            return;
        }
        _fadeElapsed += seconds;
        if (_fadeElapsed >= _fadeDuration) {
            _current = *_next;
            _next.reset();
        }
    } else {
        // Transitions are tried only while no fade runs, so one transition can't interrupt
        // another.
        TakeTransition();
    }
    WritePose();
}

float Animator::SpeedOf(const AnimatorState& state) const {
    if (state.speedParameter.empty()) {
        return state.speed;
    }
    // Time never runs backwards, whatever the parameter says.
    return state.speed * std::max(_parameters.GetFloat(state.speedParameter), 0.0f);
}

const AnimatorState& Animator::StateOf(const Playback& playback) const {
    return _controller->states[static_cast<std::size_t>(playback.state)];
}

bool Animator::AdvancePlayback(Playback& playback, float seconds) {
    const AnimatorState& state = StateOf(playback);
    const float speed = SpeedOf(state);
    if (state.clipIndex < 0) {
        // Without a clip there is no pass length, so the time counts seconds, and exit times are
        // measured in seconds too.
        playback.normalizedTime += seconds * speed;
        return true;
    }
    const AnimationClip& clip = _controller->clips[static_cast<std::size_t>(state.clipIndex)];
    const double from = playback.normalizedTime;
    // Resolve has made sure the length is above 0. Half a second of a 2 second clip at speed 1
    // adds 0.25 passes.
    playback.normalizedTime += seconds * speed / clip.length;
    const Ref<Animator> self(this);
    const std::uint64_t generation = _generation;
    clip.ForEachEventBetween(from, playback.normalizedTime, [&](const AnimationEvent& event) {
        FireEvent(event.function);
        // An event may destroy the animator or make it play another state.
        return self && _generation == generation;
    });
    // The self check comes first so that _bound isn't read from a destroyed animator; an event may
    // also have set an unusable controller.
    return static_cast<bool>(self) && _bound;
}

void Animator::FireEvent(std::string_view function) {
    // The receivers are gathered before any is called, because a call may destroy behaviours or
    // change the component list.
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* behaviour : GetComponents<Behaviour>()) {
        if (behaviour->Methods().Find(function)) {
            receivers.emplace_back(behaviour);
        }
    }
    // The set makes each unmatched name an error only once per animator.
    if (receivers.empty() && _reportedEvents.emplace(function).second) {
        Log::Error("Animation event '" + std::string(function) +
                       "': no behaviour on the object has a method of that name",
                   this);
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        if (Behaviour* alive = receiver.Get()) {
            alive->CallMethod(function);
        }
    }
}

bool Animator::CanTake(const AnimatorTransition& transition) const {
    // Only the transitions from any state or from the current one are tried.
    if (FromAnyState(transition) && transition.toIndex == _current.state &&
        !transition.canTransitionToSelf) {
        return false;
    }
    // This compares total passes, not the phase: an exit time of 0.9 also holds at 2.3.
    if (transition.hasExitTime && _current.normalizedTime < transition.exitTime) {
        return false;
    }
    return _parameters.HoldsAll(transition);
}

void Animator::TakeTransition() {
    for (const int index : _controller->TransitionsTriedIn(_current.state)) {
        const AnimatorTransition& transition =
            _controller->transitions[static_cast<std::size_t>(index)];
        if (CanTake(transition)) {
            Begin(transition);
            return;
        }
    }
}

void Animator::Begin(const AnimatorTransition& transition) {
    ++_generation;
    // Only the transition taken consumes its triggers; candidates that CanTake turned down leave
    // them set.
    _parameters.ConsumeTriggers(transition);
    const Playback entered{transition.toIndex, 0.0};
    if (transition.duration <= 0.0f) {
        _current = entered;
        return;
    }
    // A fade exists only with a duration above 0, which WritePose relies on when it divides.
    _next = entered;
    _fadeElapsed = 0.0f;
    _fadeDuration = transition.duration;
}

void Animator::SamplePose(const Playback& playback, Pose& pose) const {
    pose.clear();
    for (const Target& target : _targets) {
        // Starting from rest gives a state without a clip, or a clip that skips a target, the rest
        // pose.
        pose.push_back(target.rest);
    }
    const AnimatorState& state = StateOf(playback);
    if (state.clipIndex >= 0) {
        _controller->clips[static_cast<std::size_t>(state.clipIndex)].Sample(
            playback.normalizedTime, pose, _restEulers);
    }
}

void Animator::WritePose() {
    Pose& pose = _pose;
    SamplePose(_current, pose);
    if (_next) {
        SamplePose(*_next, _fadingInPose);
        // 0.1 s into a 0.4 s fade the next state weighs 0.25; on the frame the fade begins it
        // weighs 0.
        const float weight = std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
        for (std::size_t index = 0; index < pose.size(); ++index) {
            pose[index] = TransformPose::Blend(pose[index], _fadingInPose[index], weight);
        }
    }
    for (std::size_t index = 0; index < _targets.size(); ++index) {
        Transform* target = _targets[index].transform.Get();
        if (!target) {
            continue;
        }
        // Channels come from all clips of the controller, so one that no clip animates is passed
        // as nullopt and not forced to its rest value.
        const std::uint8_t channels = _targets[index].channels;
        const TransformPose& written = pose[index];
        target->SetLocalPose(
            channels & kPositionChannel ? std::optional(written.position) : std::nullopt,
            channels & kRotationChannel ? std::optional(written.rotation) : std::nullopt,
            channels & kScaleChannel ? std::optional(written.scale) : std::nullopt);
    }
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = _bound ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("The animator has no state '" + std::string(stateName) + "' to play", this);
        return;
    }
    ++_generation;
    _next.reset();
    // Events before the given time aren't fired, as the next step starts counting from it.
    _current = {state, std::max(0.0f, normalizedTime)};
}

const std::string& Animator::currentStateName() const {
    return _bound ? StateOf(_current).name : kNoState;
}

const std::string& Animator::nextStateName() const {
    return _bound && _next ? StateOf(*_next).name : kNoState;
}

}  // namespace brickfall

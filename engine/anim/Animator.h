#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/TransformPose.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<AnimatorUpdateMode, std::string_view> entries[] = {
        {AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

// Plays a controller's states on this object and the objects below it, in the Update pass:
// in scaled time, or in real time with UnscaledTime. Each frame it advances the current
// state (and, during a cross-fade, the next one), fires the clip events it passed, takes
// the first transition whose conditions hold (transitions from any state first), and
// writes the pose. Speed 0 freezes everything, so nothing is written either and physics
// may take over the pose.
class Animator : public Behaviour {
public:
    static constexpr const char* kTypeName = "Animator";

    const AnimatorController* controller() const { return _controller.Get(); }
    // Takes effect at once on an awake animator: parameters back to defaults, default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    float speed() const { return _speed; }
    // Negative speeds count as 0.
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    void SetBool(std::string_view name, bool value) { _parameters.SetBool(name, value); }
    void SetInteger(std::string_view name, int value) { _parameters.SetInteger(name, value); }
    void SetFloat(std::string_view name, float value) { _parameters.SetFloat(name, value); }
    // Stays set until a transition that tests it fires, or until ResetTrigger.
    void SetTrigger(std::string_view name) { _parameters.SetTrigger(name, true); }
    void ResetTrigger(std::string_view name) { _parameters.SetTrigger(name, false); }
    bool GetBool(std::string_view name) const { return _parameters.GetBool(name); }
    int GetInteger(std::string_view name) const { return _parameters.GetInteger(name); }
    float GetFloat(std::string_view name) const { return _parameters.GetFloat(name); }
    bool GetTrigger(std::string_view name) const { return _parameters.GetTrigger(name); }

    // Jumps to the state (no cross-fade) at that normalized time; a warning for a name the
    // controller lacks.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Passes played in the current state (1.5 is halfway through the second pass).
    double currentNormalizedTime() const { return _current.normalizedTime; }
    bool isInTransition() const { return _next.has_value(); }
    // The state a cross-fade leads to; empty when none runs.
    const std::string& nextStateName() const;

    static void Describe(TypeBuilder<Animator>& type) {
        type.Field("controller", &Animator::_controller)
            .Field("speed", &Animator::_speed)
            .Field("updateMode", &Animator::_updateMode);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Playback {
        int state = 0;
        double normalizedTime = 0.0;
    };
    struct Target {
        Ref<Transform> transform;
        TransformPose rest;
        std::uint8_t channels = 0;
    };

    void Bind();
    void Advance(float seconds);
    // False when an event destroyed this animator.
    bool AdvancePlayback(Playback& playback, float seconds);
    void FireEvent(std::string_view function);
    void TakeTransition();
    bool CanTake(const AnimatorTransition& transition) const;
    void Begin(const AnimatorTransition& transition);
    void SamplePose(const Playback& playback, Pose& pose) const;
    void WritePose();
    const AnimatorState& StateOf(const Playback& playback) const;
    float SpeedOf(const AnimatorState& state) const;

    AssetRef<AnimatorController> _controller;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    AnimatorParameters _parameters;
    std::vector<Target> _targets;
    // Each target's rest rotation in Euler degrees, for the clips' rotation curves.
    std::vector<glm::vec3> _restEulers;
    Playback _current;
    std::optional<Playback> _next;
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    bool _bound = false;
    // Changes whenever the playing state is replaced, so events of a pass that an event cut
    // short are not fired.
    std::uint64_t _generation = 0;
    std::set<std::string, std::less<>> _reportedEvents;
    // Kept between frames so sampling a pose allocates nothing.
    Pose _pose;
    Pose _fadingInPose;
};

}  // namespace brickfall

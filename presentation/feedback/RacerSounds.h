#pragma once

#include "characters/CharacterController.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Rigidbody;

// What the player's racer sounds like, read off its state each frame: the rolling loop
// following its speed, a thud on a knock-down, a falling tone into a hole. (Every racer's
// leap whooshes from the leap itself.)
class RacerSounds : public Behaviour {
public:
    // The speed at which the roll sounds at full volume and its highest pitch.
    float _fullRollSpeed = 14.0f;

    static void Describe(TypeBuilder<RacerSounds>& type) {
        type.Field("_fullRollSpeed", &RacerSounds::_fullRollSpeed);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    using States = CharacterController::States;

    void OnStateChanged(States to);
    void FollowRoll();
    void StopRoll();

    Ref<CharacterController> _racer;
    Ref<Rigidbody> _body;
    States _lastState = States::START;
    Mixer::VoiceId _rollVoice = Mixer::kNoVoice;
};

}  // namespace brickfall

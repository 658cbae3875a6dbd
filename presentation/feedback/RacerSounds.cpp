/*
 * Polls the racer's state each frame and turns it into sound. A change of state may fire a
 * one-shot cue, while rolling keeps a single looping voice alive whose volume and pitch follow the
 * body's speed. The voice id is the state shared between frames: kNoVoice means no roll is held.
 */
#include "presentation/feedback/RacerSounds.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/sound/SoundSystem.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

namespace {

constexpr const char* kRollCue = "roll";
// The roll's pitch from standing still to full speed.
constexpr float kSlowRollPitch = 0.7f;
constexpr float kFastRollPitch = 1.3f;

// Null means that entering the state makes no sound, which is the case for every state but these
// two.
const char* CueOfChange(CharacterController::States to) {
    using States = CharacterController::States;
    switch (to) {
        case States::OBSTACLE_HIT:
            return "knockdown";
        case States::AFTER_FALL_IN_HOLE:
            return "hole_fall";
        default:
            return nullptr;
    }
}

}  // namespace

void RacerSounds::Awake() {
    _racer = Ref<CharacterController>(GetComponent<CharacterController>());
    _body = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

void RacerSounds::Update() {
    const CharacterController* racer = _racer.Get();
    if (!racer) {
        return;
    }
    // Comparing with the last state seen fires a cue once on entry, not on each frame the state
    // lasts.
    if (racer->state() != _lastState) {
        OnStateChanged(racer->state());
        _lastState = racer->state();
    }

    if (racer->IsRolling()) {
        FollowRoll();
    } else {
        StopRoll();
    }
}

// Update no longer runs once disabled, so the loop has to be ended here.
void RacerSounds::OnDisable() {
    StopRoll();
}

void RacerSounds::OnStateChanged(States to) {
    if (const char* cue = CueOfChange(to)) {
        SoundSystem::PlayCue(engine(), cue, transform().position());
    }
}

void RacerSounds::FollowRoll() {
    SoundSystem* sounds = SoundSystem::Of(engine());
    const Rigidbody* body = _body.Get();
    if (!sounds || !body) {
        return;
    }
    // Speed as a share of the full roll speed, used directly as volume. At 7 with the default 14
    // the share is 0.5 and the pitch 0.7 + 0.6 * 0.5 = 1.0; faster than 14 stays at 1.3.
    const float share = std::clamp(glm::length(body->velocity()) / _fullRollSpeed, 0.0f, 1.0f);
    const float pitch = kSlowRollPitch + (kFastRollPitch - kSlowRollPitch) * share;
    // A false from Follow means there was no voice to update, so a new one is started and its id
    // kept for the next frame.
    if (!sounds->Follow(_rollVoice, kRollCue, transform().position(), share, pitch)) {
        _rollVoice = sounds->Play(kRollCue, transform().position(), share, pitch);
    }
}

void RacerSounds::StopRoll() {
    if (_rollVoice == Mixer::kNoVoice) {
        return;
    }
    if (SoundSystem* sounds = SoundSystem::Of(engine())) {
        sounds->Stop(_rollVoice);
    }
    // Forgotten even when there is no sound system, so the next roll starts a voice of its own.
    _rollVoice = Mixer::kNoVoice;
}

}  // namespace brickfall

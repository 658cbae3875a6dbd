/*
 * Hands this object's position and right vector to the audio service each LateUpdate.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace brickfall {

void AudioListener::LateUpdate() {
    Audio::Of(engine()).SetListener(transform().position(), transform().right());
}

}  // namespace brickfall

/*
 * Ties the name "AudioListener" to its component type in the registry it is given.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioListener.h"

namespace brickfall {

void AudioTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<AudioListener>("AudioListener");
}

}  // namespace brickfall

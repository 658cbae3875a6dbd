/*
 * Supplies the podium places, switches the podium scene on at the finish, and measures how far the
 * podium lies past the chunk's origin.
 */
#include "game/level/FinishLineChunk.h"

#include "engine/core/Log.h"

namespace brickfall {

std::vector<Transform*> FinishLineChunk::GetPodiumTransforms() const {
    std::vector<Transform*> places;
    places.reserve(_podiumTransforms.size());
    for (const Ref<Transform>& place : _podiumTransforms) {
        // A reference that resolves to null keeps its slot, so the indices match the field's.
        places.push_back(place.Get());
    }
    return places;
}

void FinishLineChunk::TriggerFinish() {
    const Camera* race = Camera::main(engine());
    if (Camera* podium = _podiumCamera.Get(); podium && race && race != podium) {
        podium->SetBackgroundColor(race->backgroundColor());
        podium->SetFog(race->fog(), race->fogColor(), race->fogStart(), race->fogEnd());
    }
    for (const Ref<GameObject>& shown : {_podium, _confettiFX}) {
        if (shown) {
            shown->SetActive(true);
        }
    }
}

float FinishLineChunk::GetChunkDistance() const {
    if (!_podium) {
        Log::Error("The finish chunk '" + gameObject().name() + "' has no podium", this);
        return 0.0f;
    }
    // The podium's depth past the chunk plus one unit: a podium at z 130 in a chunk at z 100 gives
    // 31.
    return _podium->transform().position().z - transform().position().z + 1.0f;
}

}  // namespace brickfall

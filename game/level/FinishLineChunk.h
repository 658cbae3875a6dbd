#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/race/FinishLine.h"

namespace brickfall {

// The finish chunk, beside its Chunk: the podium, its places and the confetti.
class FinishLineChunk : public FinishLine {
public:
    std::vector<Transform*> GetPodiumTransforms() const override;
    void TriggerFinish() override;
    float GetChunkDistance() const;

    static void Describe(TypeBuilder<FinishLineChunk>& type) {
        type.Field("_podiumTransforms", &FinishLineChunk::_podiumTransforms)
            .Field("_confettiFX", &FinishLineChunk::_confettiFX)
            .Field("_podium", &FinishLineChunk::_podium)
            .Field("_podiumCamera", &FinishLineChunk::_podiumCamera);
    }

private:
    std::vector<Ref<Transform>> _podiumTransforms;
    Ref<GameObject> _confettiFX;
    Ref<GameObject> _podium;
    // Films the podium under the race camera (a lower depth), so it shows once the camera
    // transition switches the race camera off; it takes the race camera's sky and fog.
    Ref<Camera> _podiumCamera;
};

}  // namespace brickfall

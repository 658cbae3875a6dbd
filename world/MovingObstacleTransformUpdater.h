#pragma once

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/Poolable.h"

namespace brickfall {

class BuildingController;

// Slides its building back and forth between where it stands and a destination marker,
// one leg per curve, in step with the physics; stops for good once the building is touched.
// Back from its pool it sets off again once switched on.
class MovingObstacleTransformUpdater : public Behaviour, public Poolable {
public:
    static constexpr float kStartDelay = 0.1f;

    static void Describe(TypeBuilder<MovingObstacleTransformUpdater>& type) {
        type.Field("_destinationTransform", &MovingObstacleTransformUpdater::_destinationTransform)
            .Field("_timeToDestination", &MovingObstacleTransformUpdater::_timeToDestination)
            .Field("_timeToReturn", &MovingObstacleTransformUpdater::_timeToReturn)
            .Field("_curveToDestination", &MovingObstacleTransformUpdater::_curveToDestination)
            .Field("_curveToReturn", &MovingObstacleTransformUpdater::_curveToReturn);
    }

    void ResetForPool() override { _setOffOnEnable = _setOff; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetOff();
    bool BuildingTouched() const;
    // Start has run; its sequence ends with the object's, so a pooled return sets off anew.
    bool _setOff = false;
    bool _setOffOnEnable = false;
    Coroutine Setup(float delay);
    struct Leg {
        glm::vec3 start;
        glm::vec3 end;
        float time;
        const AnimationCurve* curve;
    };

    // One physics step of a leg of this object's own transform; the progress after it.
    float MoveObject(const Leg& leg, float progress);

    Ref<Transform> _destinationTransform;
    float _timeToDestination = 1.0f;
    float _timeToReturn = 1.0f;
    AnimationCurve _curveToDestination = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve _curveToReturn = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Ref<BuildingController> _myBuilding;
    glm::vec3 _originPoint{0.0f};
    glm::vec3 _destinationPoint{0.0f};
};

}  // namespace brickfall

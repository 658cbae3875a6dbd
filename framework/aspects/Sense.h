#pragma once

#include <functional>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/update/BaseComponent.h"

namespace brickfall {

// Perception run by the update system: whenever more than `_detectionRate` seconds (scaled
// for its layer) have passed since the last evaluation, a concrete sense fills the list of
// what it detects in UpdateSense, and each object is reported as entering or staying, then
// each object no longer detected as leaving. An exit may carry a handle that reads empty
// when the object has been destroyed since it was detected. Like every BaseComponent it
// runs only with `updateable` set.
class Sense : public BaseComponent {
public:
    using Notice = std::function<void(const Ref<GameObject>&)>;

    // Each may be empty.
    Notice OnEnterDetection;
    Notice OnStayDetection;
    Notice OnExitDetection;

    void OnUpdate(float deltaTime) override;

    const std::vector<Ref<GameObject>>& detectedObjects() const { return _detectedObjects; }
    float detectionRate() const { return _detectionRate; }
    void SetDetectionRate(float seconds) { _detectionRate = seconds; }

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        BaseComponent::Describe(type);
        type.Field("_detectionRate", &Sense::_detectionRate);
    }

protected:
    // Appends what the sense detects now; the base detects nothing.
    virtual void UpdateSense(std::vector<Ref<GameObject>>& /*detectedObjects*/) {}

private:
    void Report();

    float _detectionRate = 0.0f;
    std::vector<Ref<GameObject>> _detectedObjects;
    std::vector<Ref<GameObject>> _prevDetectedObjects;
    float _elapsedTime = 0.0f;
};

}  // namespace brickfall

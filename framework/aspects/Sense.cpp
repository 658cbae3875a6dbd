/*
 * Turns repeated detections into enter, stay and exit notices. OnUpdate gathers time, refills the
 * detected list through UpdateSense and then calls Report, which compares it with the previous
 * list. Report comes last because its listeners may destroy the sense.
 */
#include "framework/aspects/Sense.h"

#include <algorithm>
#include <utility>

namespace brickfall {
namespace {

bool Holds(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

void Sense::OnUpdate(float deltaTime) {
    _elapsedTime += deltaTime;
    // Strictly greater: with a rate of 0.5 and steps of 0.25 the third update evaluates, at 0.75,
    // and the extra 0.25 is not carried over.
    if (!(_elapsedTime > _detectionRate)) {
        return;
    }
    // The last result becomes the previous one; the clear is needed because UpdateSense appends.
    std::swap(_prevDetectedObjects, _detectedObjects);
    _detectedObjects.clear();
    UpdateSense(_detectedObjects);
    _elapsedTime = 0.0f;
    Report();
}

void Sense::Report() {
    // A listener may destroy this sense or change its notices: the reports run on copies and
    // stop once the sense is gone.
    const Ref<Sense> self(this);
    const Notice enter = OnEnterDetection;
    const Notice stay = OnStayDetection;
    const Notice exit = OnExitDetection;
    const std::vector<Ref<GameObject>> detected = _detectedObjects;
    const std::vector<Ref<GameObject>> previous = _prevDetectedObjects;
    auto notify = [&self](const Notice& notice, const Ref<GameObject>& object) {
        if (self && notice) {
            notice(object);
        }
    };
    for (const Ref<GameObject>& object : detected) {
        notify(Holds(previous, object) ? stay : enter, object);
    }
    for (const Ref<GameObject>& object : previous) {
        if (!Holds(detected, object)) {
            notify(exit, object);
        }
    }
}

}  // namespace brickfall

/*
 * Passes engine callbacks on to the live systems and holds back OnUpdate until CheckSystemsReady
 * has once found them all ready.
 */
#include "framework/ServiceLocator.h"

#include <algorithm>

namespace brickfall {

void ServiceLocator::OnGameLoaded() {
    ForEachSystem([](System& system) { system.OnGameLoaded(); });
}

void ServiceLocator::CheckSystemsReady() {
    // Readiness is latched: a system added later that is not ready does not stop the updates.
    if (_isReady) {
        return;
    }
    // Dead handles count as ready, and so does an empty list.
    _isReady = std::all_of(_systems.begin(), _systems.end(),
                           [](const Ref<System>& system) { return !system || system->IsReady(); });
}

void ServiceLocator::Update() {
    if (!_isReady) {
        // The frame that finds everything ready still returns, so the first OnUpdate comes one
        // frame later.
        CheckSystemsReady();
        return;
    }
    ForEachSystem([](System& system) { system.OnUpdate(); });
}

void ServiceLocator::LateUpdate() {
    ForEachSystem([](System& system) { system.OnLateUpdate(); });
}

void ServiceLocator::FixedUpdate() {
    ForEachSystem([](System& system) { system.OnFixedUpdate(); });
}

void ServiceLocator::OnApplicationFocus(bool hasFocus) {
    ForEachSystem([&](System& system) { system._OnApplicationFocus(hasFocus); });
}

void ServiceLocator::OnApplicationPause(bool paused) {
    ForEachSystem([&](System& system) { system._OnApplicationPause(paused); });
}

}  // namespace brickfall

#pragma once

#include "framework/System.h"

namespace brickfall {

// A single level counter kept in the preference store, stored at once on every change.
class LinearProgressionSystem : public System {
public:
    static constexpr const char* CurrentLevel = "CurrentLevel";

    int GetCurrentLevel() const { return _currentLevel; }
    void WinCurrentLevel();
    void ResetProgression();

protected:
    void Awake() override;

private:
    void Store();

    int _currentLevel = 0;
};

}  // namespace brickfall

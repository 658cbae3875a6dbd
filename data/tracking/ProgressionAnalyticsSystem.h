#pragma once

#include <string_view>

#include "framework/System.h"

namespace brickfall {

// Rounds reported straight to the progression service, under the application's version.
// The game itself reports its races through the tracking system.
class ProgressionAnalyticsSystem : public System {
public:
    void RoundStart(std::string_view roundID);
    void RoundEnd(std::string_view roundID, int score);

protected:
    void Awake() override;
};

}  // namespace brickfall

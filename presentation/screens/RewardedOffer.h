#pragma once

#include <functional>
#include <string>

#include "game/flow/FlowEvents.h"

namespace brickfall {

class Engine;

// The one way every rewarded offer runs (the revive, the start booster, the level skip):
// send the offer's tap event, open the error popup when no video is ready, else show the
// video and, only once it was watched to the end, send the use event and grant the reward.
class RewardedOffer {
public:
    struct Events {
        // Empty: the offer has no such event.
        std::string tap;
        std::string use;
        FlowEvents::Parameters parameters;
    };

    // Runs the reward later, from the video's completion, on the main thread.
    static void Run(Engine& engine, const Events& events, std::function<void()> reward);
};

}  // namespace brickfall

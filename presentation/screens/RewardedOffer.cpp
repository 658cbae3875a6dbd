/*
 * Runs one offer from tap to reward, reporting each stage through FlowEvents. The tap event goes
 * out even when no video is ready.
 */
#include "presentation/screens/RewardedOffer.h"

#include <utility>

#include "presentation/screens/ErrorPopup.h"
#include "sdk/RewardedVideos.h"

namespace brickfall {

void RewardedOffer::Run(Engine& engine, const Events& events, std::function<void()> reward) {
    if (!events.tap.empty()) {
        FlowEvents::Send(engine, events.tap, events.parameters);
    }
    RewardedVideos& videos = RewardedVideos::Of(engine);
    if (!videos.IsRewardedVideoReady()) {
        ErrorPopup::Open(engine);
        return;
    }
    // The videos live in the engine's services, so the engine outlives every completion.
    videos.ShowRewardedVideo([&engine, events, reward = std::move(reward)](bool success) {
        // A failed video sends no use event and grants nothing.
        if (!success) {
            return;
        }
        if (!events.use.empty()) {
            FlowEvents::Send(engine, events.use, events.parameters);
        }
        // Called unchecked, so callers must pass a non-empty function.
        reward();
    });
}

}  // namespace brickfall

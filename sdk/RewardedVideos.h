#pragma once

#include <functional>
#include <memory>

namespace brickfall {

class Engine;

// The rewarded videos of the publisher's ads service, as the game's offers use them (the
// revive, the start booster, the level skip): ask whether one is ready, then show it with a
// handler that learns whether it was watched to the end.
class RewardedVideos {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~RewardedVideos() = default;

    virtual bool IsRewardedVideoReady() const = 0;
    // The handler runs later on the main thread, once the video has closed; never inside
    // this call, so an offer's state is settled before its reward lands.
    virtual void ShowRewardedVideo(Completion onClosed) = 0;

    // The engine's rewarded videos: the ones installed with Use, else a service that never
    // has a video ready (every offer then takes its error path).
    static RewardedVideos& Of(Engine& engine);
    static void Use(Engine& engine, std::shared_ptr<RewardedVideos> videos);
};

}  // namespace brickfall

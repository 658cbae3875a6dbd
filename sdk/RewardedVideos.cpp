#include "sdk/RewardedVideos.h"

#include "engine/core/Engine.h"

namespace brickfall {

namespace {

class NoRewardedVideos final : public RewardedVideos {
public:
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo(Completion) override {}
};

// The engine's service bag holds one object per concrete type, so the installed
// implementation sits in a slot of its own.
struct RewardedVideosSlot {
    std::shared_ptr<RewardedVideos> videos = std::make_shared<NoRewardedVideos>();
};

}  // namespace

RewardedVideos& RewardedVideos::Of(Engine& engine) {
    return *engine.services().Get<RewardedVideosSlot>().videos;
}

void RewardedVideos::Use(Engine& engine, std::shared_ptr<RewardedVideos> videos) {
    engine.services().Get<RewardedVideosSlot>().videos = std::move(videos);
}

}  // namespace brickfall

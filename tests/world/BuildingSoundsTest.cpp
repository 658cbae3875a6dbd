/*
 * Lets a wall collapse under real physics and judges the sound from the event log, not from the
 * audio code's own state. The platform services write the log into a temporary folder, Heard
 * parses it back into sounds with frame and volume, and the test checks their order, spacing and
 * end. The mixer's voice count is watched separately while the collapse runs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameAssets.h"
#include "data/sound/SoundSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/world/BuildingFixture.h"

namespace brickfall::testing {
namespace {

// A wall collapsing on real physics, heard through the shipped sound cues.
class BuildingSoundsTest : public BuildingFixture {
protected:
    void SetUp() override {
        const auto assets = GameAssets::DefaultFolder();
        // A fatal failure here also skips the test body, so the folder is not dereferenced when it
        // is absent.
        ASSERT_TRUE(assets.has_value());
        PlatformServices::Install(engine, data.path());
        AssetDatabase& database = GameAssets::Open(engine, *assets);
        ServiceLocator::Instance(engine);
        ServiceLocator::AddSystem<SoundSystem>(engine)->settingsBase = AssetRef<SoundSettingsBase>(
            "settings/sounds", database.LoadAsset<SoundSettingsBase>("settings/sounds"));
    }

    struct Played {
        std::string sound;
        std::int64_t frame;
        float volume;
    };
    // Rereads the log from its start on each call, one JSON object per line, and keeps audio
    // entries that name a sound. A log that cannot be opened gives an empty list.
    std::vector<Played> Heard() const {
        std::vector<Played> heard;
        std::ifstream lines(data.path() / EventLog::kFileName);
        for (std::string line; std::getline(lines, line);) {
            const auto entry = nlohmann::json::parse(line);
            if (entry.value("service", "") == "audio" && entry.contains("sound")) {
                heard.push_back({entry["sound"], entry["frame"], entry["volume"]});
            }
        }
        return heard;
    }

    TemporaryFolder data;
};

TEST_F(BuildingSoundsTest, ACollapseIsOneRumbleThenItsHardestHitsSpacedOutWithinTheVoices) {
    Ground();
    BuildingController& building = Wall(6, 10);
    Steps(5);
    EXPECT_TRUE(Heard().empty()) << "a standing building is silent";
    building.Touch();
    const Mixer& mixer = Audio::Of(engine).mixer();
    for (int frame = 0; frame < 200; ++frame) {
        Steps(1);
        // Checked after each step, because a brief excess of voices would be gone by the end of
        // the run.
        ASSERT_LE(mixer.playingVoices(), mixer.maxVoices());
    }
    const std::vector<Played> heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().sound, "building_collapse");
    int impacts = 0;
    // Starts far in the past so that the first impact passes the gap check whatever its frame.
    std::int64_t lastImpact = -100;
    // Starts at 1 to pass over the rumble; a second rumble later in the list fails the name check.
    for (std::size_t index = 1; index < heard.size(); ++index) {
        ASSERT_EQ(heard[index].sound, "brick_impact");
        EXPECT_GT(heard[index].volume, 0.0f);
        const float gapSeconds = (heard[index].frame - lastImpact) * kStep;
        EXPECT_GE(gapSeconds, BuildingSounds::kImpactGapSeconds)
            << "at frame " << heard[index].frame;
        lastImpact = heard[index].frame;
        ++impacts;
    }
    EXPECT_GE(impacts, 3) << "falling pieces are heard";
    const float listenFrames = BuildingSounds::kListenSeconds / kStep;
    // The cast drops any fraction of a frame, and the extra 1 makes up for it. The time runs from
    // the rumble's frame to the last impact.
    EXPECT_LE(lastImpact - heard.front().frame, static_cast<std::int64_t>(listenFrames) + 1)
        << "the pieces fall quiet once the building has settled";
}

}  // namespace
}  // namespace brickfall::testing

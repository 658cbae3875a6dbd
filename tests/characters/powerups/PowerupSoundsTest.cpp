// What the powerups sound like, from the event log: a star collected, then each powerup as it
// starts, heard where its racer is.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "characters/powerups/PowerupStarController.h"
#include "data/sound/SoundSystem.h"
#include "engine/platform/EventLog.h"
#include "tests/characters/powerups/PowerupFixture.h"

namespace brickfall::testing {
namespace {

class PowerupSoundsTest : public PowerupFixture {
protected:
    static constexpr float kVolume = 0.5f;
    static constexpr float kFalloff = 10.0f;

    struct Heard {
        std::string sound;
        std::int64_t frame;
        float volume;
    };

    PowerupSoundsTest() {
        auto sounds = std::make_shared<SoundSettingsBase>();
        const std::string clip = std::string(BRICKFALL_SOURCE_ASSETS) + "/sounds/star_pickup.wav";
        for (const char* cue : {"star_pickup", "powerup_roll", "powerup_jetpack", "powerup_boulder",
                                "powerup_freeze", "powerup_hitbar"}) {
            sounds->sounds.push_back({cue, clip, kVolume, 1.0f, 1.0f, kFalloff, false});
        }
        ServiceLocator::AddSystem<SoundSystem>(engine)->settingsBase =
            AssetRef<SoundSettingsBase>("settings/sounds", sounds);
        powerups->botsUsePowerups = true;
    }

    // Every effect played so far, the leaps and rolls left out.
    std::vector<Heard> PowerupSounds() const {
        std::vector<Heard> heard;
        std::ifstream lines(data.path() / EventLog::kFileName);
        for (std::string line; std::getline(lines, line);) {
            const auto entry = nlohmann::json::parse(line);
            const std::string sound = entry.value("sound", "");
            if (sound == "star_pickup" || sound.starts_with("powerup_")) {
                heard.push_back({sound, entry["frame"], entry["volume"]});
            }
        }
        return heard;
    }

    // A placed cue fades with its distance from the listener, which stands at the origin.
    static float VolumeAt(const glm::vec3& source) {
        return kVolume * kFalloff / (kFalloff + glm::length(source));
    }

    // Runs `seconds`, noting where each racer was on every frame.
    using Track = std::map<std::int64_t, glm::vec3>;
    std::vector<Track> Run(const std::vector<const CharacterController*>& racers, float seconds) {
        std::vector<Track> tracks(racers.size());
        for (int step = 0; step < static_cast<int>(seconds / kStep); ++step) {
            Frames(1);
            for (std::size_t index = 0; index < racers.size(); ++index) {
                tracks[index][engine.time().frameCount()] = racers[index]->transform().position();
            }
        }
        return tracks;
    }
};

// The player and a bot far up the track each pass a star on their own line: each collection
// is heard at its collector, and so is the powerup it starts.
TEST_F(PowerupSoundsTest, AStarIsHeardAtItsCollectorAndItsPowerupWhenItStarts) {
    Star(4.0f, PowerupType::BOULDER);
    Star(34.0f, PowerupType::ROLL, kBotLine);
    BotController& bot = Bot(kBotLine, 22.0f);
    OldPlayerController& player = Player();
    StartRace(player);
    const std::vector<Track> tracks = Run({&player, &bot}, 6.0f);
    const std::vector<Heard> heard = PowerupSounds();
    const std::vector<std::string> order{"star_pickup", "powerup_boulder", "star_pickup",
                                         "powerup_roll"};
    ASSERT_EQ(heard.size(), order.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        EXPECT_EQ(heard[index].sound, order[index]) << index;
        const Track& at = tracks[index / 2];
        ASSERT_TRUE(at.contains(heard[index].frame)) << index;
        EXPECT_NEAR(heard[index].volume, VolumeAt(at.at(heard[index].frame)), 0.005f) << index;
    }
    // Collected on entering the star, the powerup comes a pickup delay after leaving it.
    const auto delayFrames = static_cast<std::int64_t>(PowerupStar::kPickupDelay / kStep);
    const auto crossingFrames = static_cast<std::int64_t>(1.0f / kStep);
    for (std::size_t star : {0u, 2u}) {
        const std::int64_t gap = heard[star + 1].frame - heard[star].frame;
        EXPECT_GT(gap, delayFrames) << heard[star + 1].sound;
        EXPECT_LT(gap, delayFrames + crossingFrames) << heard[star + 1].sound;
    }
    EXPECT_EQ(player.powerups()->used(), std::vector<PowerupType>{PowerupType::BOULDER});
    EXPECT_EQ(bot.powerups()->used(), std::vector<PowerupType>{PowerupType::ROLL});
}

struct CueCase {
    PowerupType type;
    const char* cue;
};

class PowerupCueTest : public PowerupSoundsTest, public ::testing::WithParamInterface<CueCase> {};

// Picked by a bot well up the track, each powerup is heard there, once: a second HIT_BAR
// while one is live and a second JETPACK while one is carried change nothing and are silent.
TEST_P(PowerupCueTest, EachPowerupIsHeardOnceAtTheRacerThatStartsIt) {
    BotController& bot = Bot(kBotLine, 40.0f);
    Bot(-kBotLine, 40.0f);
    OldPlayerController& player = Player();
    StartRace(player);
    bot.OnPowerupPicked(GetParam().type);
    const glm::vec3 startedAt = bot.transform().position();
    if (GetParam().type == PowerupType::HIT_BAR || GetParam().type == PowerupType::JETPACK) {
        bot.OnPowerupPicked(GetParam().type);
    }
    const std::vector<Heard> heard = PowerupSounds();
    ASSERT_EQ(heard.size(), 1u) << GetParam().cue;
    EXPECT_EQ(heard[0].sound, GetParam().cue);
    EXPECT_NEAR(heard[0].volume, VolumeAt(startedAt), 0.005f) << GetParam().cue;
}

INSTANTIATE_TEST_SUITE_P(Powerups, PowerupCueTest,
                         ::testing::Values(CueCase{PowerupType::ROLL, "powerup_roll"},
                                           CueCase{PowerupType::JETPACK, "powerup_jetpack"},
                                           CueCase{PowerupType::BOULDER, "powerup_boulder"},
                                           CueCase{PowerupType::FREEZE, "powerup_freeze"},
                                           CueCase{PowerupType::HIT_BAR, "powerup_hitbar"}));

}  // namespace
}  // namespace brickfall::testing

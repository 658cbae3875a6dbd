#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace brickfall::testing {
namespace {

// The world pose of every object, active or not, in scene order: any change to the physics,
// the racers or the level assembly shows in it.
std::uint64_t PoseHash(Engine& engine) {
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    const auto mix = [&](const float* values, std::size_t count) {
        for (std::size_t at = 0; at < count; ++at) {
            std::uint32_t bits;
            std::memcpy(&bits, &values[at], sizeof bits);
            for (int byte = 0; byte < 4; ++byte) {
                hash = (hash ^ ((bits >> (8 * byte)) & 0xFFu)) * 1099511628211ull;
            }
        }
    };
    for (const Scene* scene : engine.scenes().AllScenes()) {
        for (const GameObject* root : scene->GetRootGameObjects()) {
            root->ForEachInHierarchy([&](const GameObject& object) {
                const glm::vec3 position = object.transform().position();
                const glm::quat rotation = object.transform().rotation();
                mix(&position.x, 3);
                mix(&rotation.x, 4);
            });
        }
    }
    return hash;
}

// The hashes as they are written below, to paste after a change made on purpose.
std::string Listing(const std::vector<std::uint64_t>& hashes) {
    std::string text;
    for (const std::uint64_t hash : hashes) {
        char line[32];
        std::snprintf(line, sizeof line, "0x%016llxull,\n", static_cast<unsigned long long>(hash));
        text += line;
    }
    return text;
}

// A seeded race on the small fixture track, with two bots: the player presses at 2 s and
// leaps at 2.5 s, the bots leap by their own plans, walls fall. The pose hash is taken every
// 60 frames for 20 s.
class DeterminismTest : public GameFixture {
protected:
    std::vector<std::uint64_t> Race() {
        WriteProgress(2, 0);
        WriteBots(2, 2);
        EXPECT_TRUE(Boot());
        manager().StartGameRound();
        std::vector<std::uint64_t> hashes;
        for (int second = 1; second <= 20; ++second) {
            if (second == 3) {
                Press();
                Frames(30);
                Release();
                Frames(30);
            } else {
                Frames(60);
            }
            hashes.push_back(PoseHash(*engine));
        }
        // The race really ran: the player rolled on and the bots with it.
        EXPECT_GT(player()->transform().position().z, 20.0f);
        EXPECT_EQ(manager().allCharacters().size(), 3u);
        return hashes;
    }
};

// Stored from the default (GCC -O2) build; the asan preset (GCC -O0 with sanitizers) must
// give the same. A change that alters the physics on purpose updates these values in the
// same commit and says why.
const std::vector<std::uint64_t> kStoredHashes = {
    0x1c047d27467ad870ull, 0x9c279e64a8623beeull, 0xf26bf288b3acfd44ull, 0xb2b05b567e21e048ull,
    0x18c9ecb8f610131eull, 0x6623025e94c60516ull, 0xfa8e5449aaaa3a46ull, 0xd5ea4d17e69a7d1aull,
    0x0f82e0efa8e1b82eull, 0xb142b866b6b97500ull, 0x714f31409cf09933ull, 0xeb43411eeacda9ecull,
    0xb8759fc1821e937bull, 0x0fb127445eb4901eull, 0x0dea66f4def80112ull, 0x4ecd36bbeddfc37cull,
    0xa9178b108c2d6242ull, 0x0e21d70e1fe04aceull, 0xefa41d08fa6c4ce6ull, 0x4a9374e06d3b335aull,
};

TEST_F(DeterminismTest, ASeededRaceGivesTheStoredPosesEveryRun) {
    const std::vector<std::uint64_t> first = Race();
    const std::vector<std::uint64_t> second = Race();
    EXPECT_EQ(first, second) << "two fresh worlds of the same seeded race differ";
    EXPECT_EQ(first, kStoredHashes) << "the race now gives:\n" << Listing(first);
}

}  // namespace
}  // namespace brickfall::testing

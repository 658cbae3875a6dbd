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

// Stored from the default (GCC -O2) build; the asan preset (GCC -O1 with sanitizers) must
// give the same. A change that alters the physics on purpose updates these values in the
// same commit and says why. Last changed when racers found past the finish line came to be
// counted there, and a bot there without its last jump to end its race instead of rolling on.
const std::vector<std::uint64_t> kStoredHashes = {
    0x3b733c2a972bdf89ull, 0x020ef5e368b15c43ull, 0x4037baac54acd0ecull, 0x71b75769fd5c378cull,
    0x942220350978cd01ull, 0x2145d32d50ed907aull, 0x0723a6e49ec470e0ull, 0x11e640b94d15037eull,
    0x778b7cb1a1be132full, 0x313f47dd919281d3ull, 0x1d013fbbd6b0b94aull, 0xf870178c8c2813b0ull,
    0xea76fdc4b1808378ull, 0x363c977a2af9a581ull, 0x6f6e1410b6d2b15eull, 0x75ea0f83b078c5ffull,
    0xa283a30deadd0598ull, 0xd50454640cbfb9d7ull, 0x1fb3216d15570711ull, 0xb0e087f18e14eec9ull,
};

TEST_F(DeterminismTest, ASeededRaceGivesTheStoredPosesEveryRun) {
    const std::vector<std::uint64_t> first = Race();
    const std::vector<std::uint64_t> second = Race();
    EXPECT_EQ(first, second) << "two fresh worlds of the same seeded race differ";
    EXPECT_EQ(first, kStoredHashes) << "the race now gives:\n" << Listing(first);
}

}  // namespace
}  // namespace brickfall::testing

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
// same commit and says why. Last changed when the broadphase came to find its pairs once a
// step, tree against tree, instead of as each body was moved: pairs are met in another order.
const std::vector<std::uint64_t> kStoredHashes = {
    0x3b733c2a972bdf89ull, 0x020ef5e368b15c43ull, 0x4037baac54acd0ecull, 0x71b75769fd5c378cull,
    0x942220350978cd01ull, 0xadc29f11ee3a6cb6ull, 0x50e3269e51d4a578ull, 0xfbc17e0b2283ee17ull,
    0xae8199c2ffaec54cull, 0xd4666b64da795791ull, 0x57359bf2beb059b8ull, 0x88b8645ad96ecf04ull,
    0x83d719400175a633ull, 0x2eea3bbc916d08efull, 0xdcc64d53ff736fdcull, 0x6d366f9ed7c47d31ull,
    0xa3b1338b91df7c70ull, 0x53082aacc2530004ull, 0xe7eae148bc695e85ull, 0x26db363fce33b1f8ull,
};

TEST_F(DeterminismTest, ASeededRaceGivesTheStoredPosesEveryRun) {
    const std::vector<std::uint64_t> first = Race();
    const std::vector<std::uint64_t> second = Race();
    EXPECT_EQ(first, second) << "two fresh worlds of the same seeded race differ";
    EXPECT_EQ(first, kStoredHashes) << "the race now gives:\n" << Listing(first);
}

}  // namespace
}  // namespace brickfall::testing

#pragma once

#include <vector>

#include "data/player/PlayerDataBase.h"
#include "engine/core/Log.h"
#include "framework/utils/Utils.h"

namespace brickfall {

// The level-list rules shared by the progression list and the level list: ids by position
// over two lists, lookups by id, and the shuffled bag of ids drawn once each.
class LevelCatalogue {
public:
    // Numbers `first` then `second` from 0 and returns them all in that order.
    template <class Level, class First, class Second>
    static std::vector<Level*> Init(std::vector<First>& first, std::vector<Second>& second) {
        std::vector<Level*> all;
        for (First& level : first) {
            all.push_back(&level);
        }
        for (Second& level : second) {
            all.push_back(&level);
        }
        for (std::size_t id = 0; id < all.size(); ++id) {
            all[id]->Id = static_cast<int>(id);
        }
        return all;
    }

    template <class Level>
    static Level* Find(const std::vector<Level*>& all, int id) {
        for (Level* level : all) {
            if (level->Id == id) {
                return level;
            }
        }
        return nullptr;
    }

    // Ids are positions, so a negative one names nothing.
    template <class Level>
    static bool Exists(const std::vector<Level*>& all, int id) {
        return id >= 0 && id < static_cast<int>(all.size());
    }

    // Refills an empty bag with the ids of `drawn`, shuffled with the framework's generator
    // of `engine`, then moves its first id to LevelIdx.
    template <class Level>
    static void FillBag(const std::vector<Level>& drawn, PlayerDataBase& playerData,
                        Engine& engine) {
        if (playerData.LevelsBag.empty()) {
            std::vector<const Level*> shuffled;
            for (const Level& level : drawn) {
                shuffled.push_back(&level);
            }
            Utils::Shuffle(shuffled, engine);
            for (const Level* level : shuffled) {
                playerData.LevelsBag.push_back(level->Id);
            }
        }
        if (playerData.LevelsBag.empty()) {
            Log::Error("The level bag can't be filled: the list of levels to draw from is empty");
            return;
        }
        playerData.LevelIdx = playerData.LevelsBag.front();
        playerData.LevelsBag.erase(playerData.LevelsBag.begin());
    }
};

}  // namespace brickfall

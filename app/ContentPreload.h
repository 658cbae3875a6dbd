#pragma once

namespace brickfall {

class Engine;

// The loading step of a launch: what the game would otherwise load on the first play of each
// level and zone is loaded before the first race, so a long session holds from the first
// race on what it will hold after the last.
class ContentPreload {
public:
    struct Loaded {
        int levels = 0;
        int tracks = 0;
    };

    static Loaded LoadAll(Engine& engine);
    // Lays every level of the level list once, at the most bot lines any band races, and
    // hands its pieces, tiles and chunks back to the pools, which then hold every instance a
    // level takes: later races make none of their own. The primary random stream, which draws the
    // generated tracks, is put back as it was. The levels laid; 0 without assets, pools or a level
    // list.
    static int LayEveryLevel(Engine& engine);
    // Decodes every zone's music into the audio service's clips, where the first race in a
    // zone would otherwise decode it. The tracks loaded; 0 without a sound system.
    static int LoadEveryTrack(Engine& engine);
};

}  // namespace brickfall

#pragma once

namespace brickfall {

class Engine;

// The loading step of a launch: lays every level of the level list once in the booted game
// and hands its pieces, tiles and chunks back to the pools. The pools then hold, from the
// first race on, every instance a level takes, so later races make none of their own and
// the memory a long session holds is reached while loading, not level by level. The primary
// random stream, which draws the generated tracks, is put back as it was.
class ContentPreload {
public:
    // The levels laid; 0 when the game has no assets, pools or level list to lay from.
    static int LayEveryLevel(Engine& engine);
};

}  // namespace brickfall

#pragma once

#include <string>

namespace brickfall {

class Engine;

// What a soak run looks for after each race: rigid bodies at NaN or flung out of the world,
// and the process's memory, so growth over hundreds of races shows.
class SoakProbe {
public:
    // Farther than this from the origin on any axis a body has left the world.
    static constexpr float kWorldBound = 10000.0f;

    // "bodies 212, NaN 0, out of bounds 1 (first Level/Piece/Building), memory 81234 kB,
    // heap 20345 kB": the first body found of each kind is named by its place in the scene.
    static std::string Report(const Engine& engine);
    // The resident set of this process in kB, 0 where /proc can't tell.
    static long ResidentKilobytes();
    // What the heap holds in use, in kB: resident memory that grows while this does not is
    // freed memory the allocator kept, not a leak.
    static long HeapKilobytes();
};

}  // namespace brickfall

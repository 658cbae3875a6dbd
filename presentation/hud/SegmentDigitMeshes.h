#pragma once

#include <memory>

namespace brickfall {

class Mesh;

// The ten digits as seven-segment meshes of flat bars, 0.6 wide and 1.2 high, standing in
// the x-y plane and read from -z; built once and shared.
class SegmentDigitMeshes {
public:
    // Null for anything but 0 to 9.
    static std::shared_ptr<const Mesh> Digit(int digit);
};

}  // namespace brickfall

/*
 * Steps the engine by one constant frame time, for a set count or until a condition holds.
 */
#include "engine/core/HeadlessDriver.h"

namespace brickfall {

void HeadlessDriver::RunFrames(std::int64_t count) {
    for (std::int64_t frame = 0; frame < count; ++frame) {
        _engine.RunFrame(_frameTime);
    }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, std::int64_t maximumFrames) {
    for (std::int64_t frame = 0; frame < maximumFrames; ++frame) {
        _engine.RunFrame(_frameTime);
        // Asked after the frame, so a maximum of 0 returns false without asking.
        if (done()) {
            return true;
        }
    }
    return false;
}

}  // namespace brickfall

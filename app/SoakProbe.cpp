#include "app/SoakProbe.h"

#include <malloc.h>
#include <unistd.h>
#include <cmath>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

std::string SoakProbe::Report(const Engine& engine) {
    int bodies = 0;
    int notANumber = 0;
    int outOfBounds = 0;
    for (const Rigidbody* body : engine.FindObjectsOfType<Rigidbody>(true)) {
        const glm::vec3 position = body->transform().position();
        ++bodies;
        if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) {
            ++notANumber;
        } else if (glm::any(glm::greaterThan(glm::abs(position), glm::vec3(kWorldBound)))) {
            ++outOfBounds;
        }
    }
    return "bodies " + std::to_string(bodies) + ", NaN " + std::to_string(notANumber) +
           ", out of bounds " + std::to_string(outOfBounds) + ", memory " +
           std::to_string(ResidentKilobytes()) + " kB, heap " + std::to_string(HeapKilobytes()) +
           " kB";
}

long SoakProbe::HeapKilobytes() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

long SoakProbe::ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace brickfall

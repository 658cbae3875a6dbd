/*
 * Walks every rigid body the engine finds, sorts the bad positions into two groups, and joins the
 * counts with two memory readings into one report line. It keeps no state between calls, so growth
 * shows only when reports are compared.
 */
#include "app/SoakProbe.h"

#include <malloc.h>
#include <unistd.h>
#include <cmath>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

namespace {

// "Chunk/Building/Piece_3": where the body sits in the scene, to find what went wrong.
std::string PathOf(const Transform& node) {
    // Recursion puts the root's name first; a node without a parent ends it and gets no slash.
    const Transform* parent = node.parent();
    return (parent ? PathOf(*parent) + "/" : std::string()) + node.gameObject().name();
}

// " 2 (first Chunk/Building/Piece_3)"; " 0" when there are none.
std::string Counted(int count, const std::string& first) {
    return " " + std::to_string(count) + (count > 0 ? " (first " + first + ")" : "");
}

}  // namespace

std::string SoakProbe::Report(const Engine& engine) {
    int bodies = 0;
    int notANumber = 0;
    int outOfBounds = 0;
    std::string firstNotANumber;
    std::string firstOutOfBounds;
    for (const Rigidbody* body : engine.FindObjectsOfType<Rigidbody>(true)) {
        const glm::vec3 position = body->transform().position();
        ++bodies;
        // NaN has to be tested first: it compares false with everything, so the bound check would
        // let it through. An infinite position does land in that check.
        if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) {
            // The count is tested before it goes up, so only the first such body has its path
            // built.
            firstNotANumber = notANumber++ == 0 ? PathOf(body->transform()) : firstNotANumber;
        } else if (glm::any(glm::greaterThan(glm::abs(position), glm::vec3(kWorldBound)))) {
            firstOutOfBounds = outOfBounds++ == 0 ? PathOf(body->transform()) : firstOutOfBounds;
        }
    }
    return "bodies " + std::to_string(bodies) + ", NaN" + Counted(notANumber, firstNotANumber) +
           ", out of bounds" + Counted(outOfBounds, firstOutOfBounds) + ", memory " +
           std::to_string(ResidentKilobytes()) + " kB, heap " + std::to_string(HeapKilobytes()) +
           " kB";
}

long SoakProbe::HeapKilobytes() {
    const struct mallinfo2 heap = ::mallinfo2();
    // Bytes in use inside the arenas plus those in blocks mapped on their own, which the first
    // figure leaves out.
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

long SoakProbe::ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    // The file counts in pages: with 4096-byte pages, 20000 resident pages are 80000 kB.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace brickfall

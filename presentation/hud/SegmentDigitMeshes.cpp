/*
 * Builds the ten digit meshes by copying a box once for each lit segment, scaled and moved into
 * place, into one set of vertex, normal and triangle lists. The first call to Digit builds all ten
 * into a static array, and later calls hand out shared pointers to those same meshes.
 */
#include "presentation/hud/SegmentDigitMeshes.h"

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/PrimitiveType.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

namespace brickfall {
namespace {

constexpr float kBar = 0.14f;

// One bar, as the offset and per-axis scale applied to the box's corners.
struct Segment {
    glm::vec3 centre;
    glm::vec3 size;
};

// a (top), b (top right), c (bottom right), d (bottom), e (bottom left), f (top left), g.
constexpr std::array<Segment, 7> kSegments = {{
    {{0.0f, 0.6f, 0.0f}, {0.6f, kBar, kBar}},
    {{0.3f, 0.3f, 0.0f}, {kBar, 0.6f, kBar}},
    {{0.3f, -0.3f, 0.0f}, {kBar, 0.6f, kBar}},
    {{0.0f, -0.6f, 0.0f}, {0.6f, kBar, kBar}},
    {{-0.3f, -0.3f, 0.0f}, {kBar, 0.6f, kBar}},
    {{-0.3f, 0.3f, 0.0f}, {kBar, 0.6f, kBar}},
    {{0.0f, 0.0f, 0.0f}, {0.6f, kBar, kBar}},
}};

// Which segments each digit lights, a to g as bits 0 to 6.
constexpr std::array<std::uint8_t, 10> kLit = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                               0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// `digit` must be 0 to 9, because it indexes kLit unchecked; the loop in Digit passes only those.
std::shared_ptr<const Mesh> Build(int digit) {
    const std::shared_ptr<const Mesh> box = PrimitiveMesh::Get(PrimitiveType::Box);
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> triangles;
    for (std::size_t segment = 0; segment < kSegments.size(); ++segment) {
        // Digit 1 is 0x06, bits 1 and 2, so only b and c, the two right-hand bars, are added.
        if ((kLit[static_cast<std::size_t>(digit)] & (1u << segment)) == 0) {
            continue;
        }
        // The box's indices count from 0, so each copy shifts them by the number of vertices
        // already present. This has to be read before the new corners go in.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& corner : box->vertices()) {
            vertices.push_back(kSegments[segment].centre + corner * kSegments[segment].size);
        }
        normals.insert(normals.end(), box->normals().begin(), box->normals().end());
        for (std::uint32_t index : box->triangles()) {
            triangles.push_back(base + index);
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> SegmentDigitMeshes::Digit(int digit) {
    static const std::array<std::shared_ptr<const Mesh>, 10> digits = [] {
        std::array<std::shared_ptr<const Mesh>, 10> built;
        for (int each = 0; each < 10; ++each) {
            built[static_cast<std::size_t>(each)] = Build(each);
        }
        return built;
    }();
    return digit >= 0 && digit <= 9 ? digits[static_cast<std::size_t>(digit)] : nullptr;
}

}  // namespace brickfall

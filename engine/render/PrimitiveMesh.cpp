/*
 * Generates the vertices, normals, texture coordinates and triangles of the primitive shapes.
 * Build picks a shape function, which adds faces or surfaces of revolution to one MeshBuilder, and
 * Finish moves the arrays into a Mesh. Corners wind counter-clockwise seen from outside, and
 * flat-face normals are derived from that order, so reversing a list turns both over. Get builds
 * the shapes once and hands out the same copies.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace brickfall {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;
constexpr int kRings = 12;
// Counts the shapes from the last enumerator, so this must follow if one is added after Wedge; Get
// uses the values as indexes from 0.
constexpr std::size_t kShapes = static_cast<std::size_t>(PrimitiveType::Wedge) + 1;

// Grows its arrays in step: vertices, normals and uv share an index, and each three entries of
// triangles name one triangle.
struct MeshBuilder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Corners in order around the face.
    void Quad(const std::array<glm::vec3, 4>& corners) {
        // Normal by the right-hand rule, so the first three corners must not lie on a line. Each
        // face gets its own vertices, which keeps edges sharp.
        const glm::vec3 normal =
            glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
        const std::uint32_t first = Add(corners[0], normal, {0, 0});
        Add(corners[1], normal, {1, 0});
        Add(corners[2], normal, {1, 1});
        Add(corners[3], normal, {0, 1});
        Triangle(first, first + 1, first + 2);
        Triangle(first, first + 2, first + 3);
    }
    // Fans out from the first corner, so the outline must be convex: 24 corners give 22 triangles.
    void Polygon(const std::vector<glm::vec3>& corners) {
        const glm::vec3 normal =
            glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& corner : corners) {
            Add(corner, normal, {corner.x + 0.5f, corner.z + 0.5f});
        }
        for (std::uint32_t index = 2; index < corners.size(); ++index) {
            Triangle(first, first + index - 1, first + index);
        }
    }
    // A surface of revolution about y: `profile(v)` gives (radius, height, normal y-part).
    template <class Profile>
    void Revolve(int rings, Profile profile) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (int ring = 0; ring <= rings; ++ring) {
            const float v = static_cast<float>(ring) / rings;
            const auto [radius, height, normalRadius, normalY] = profile(v);
            // Runs to kSegments inclusive: the last column repeats the first position but has u 1
            // instead of 0, so the texture closes without running backwards. Hence the stride of
            // 25.
            for (int segment = 0; segment <= kSegments; ++segment) {
                const float u = static_cast<float>(segment) / kSegments;
                const float angle = u * 2.0f * kPi;
                const glm::vec3 around(std::cos(angle), 0.0f, std::sin(angle));
                Add(around * radius + glm::vec3(0, height, 0),
                    glm::normalize(around * normalRadius + glm::vec3(0, normalY, 0)), {u, v});
            }
        }
        const std::uint32_t stride = kSegments + 1;
        for (int ring = 0; ring < rings; ++ring) {
            for (int segment = 0; segment < kSegments; ++segment) {
                // a + stride is the vertex one ring on, so the profile must climb in y as v grows
                // for the triangles to face outwards.
                const std::uint32_t a = first + ring * stride + segment;
                Triangle(a, a + stride, a + 1);
                Triangle(a + 1, a + stride, a + stride + 1);
            }
        }
    }
    void Disc(float height, float radius, float facing) {
        std::vector<glm::vec3> corners;
        for (int segment = 0; segment < kSegments; ++segment) {
            // The sign is opposite to the normal's: -1 walks from x towards -z, which gives a
            // normal of +y, and 1 gives -y.
            const float angle = facing * segment * 2.0f * kPi / kSegments;
            corners.emplace_back(std::cos(angle) * radius, height, std::sin(angle) * radius);
        }
        Polygon(corners);
    }

    // Moves the arrays out, leaving the builder spent, so it comes last.
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// One ring of a profile; normalRadius and normalY are the outward and vertical parts of its
// normal, normalised in Revolve.
struct RingShape {
    float radius, height, normalRadius, normalY;
};

glm::vec3 Corner(int x, int y, int z) {
    return glm::vec3(x, y, z) - glm::vec3(0.5f);
}

void BuildBox(MeshBuilder& builder) {
    const auto c = Corner;
    builder.Quad({c(1, 0, 0), c(1, 1, 0), c(1, 1, 1), c(1, 0, 1)});
    builder.Quad({c(0, 0, 1), c(0, 1, 1), c(0, 1, 0), c(0, 0, 0)});
    builder.Quad({c(0, 1, 0), c(0, 1, 1), c(1, 1, 1), c(1, 1, 0)});
    builder.Quad({c(0, 0, 1), c(0, 0, 0), c(1, 0, 0), c(1, 0, 1)});
    builder.Quad({c(1, 0, 1), c(1, 1, 1), c(0, 1, 1), c(0, 0, 1)});
    builder.Quad({c(0, 0, 0), c(0, 1, 0), c(1, 1, 0), c(1, 0, 0)});
}

// Has no face at -z, where the slope meets the floor in an edge.
void BuildWedge(MeshBuilder& builder) {
    const auto c = Corner;
    builder.Quad({c(0, 0, 0), c(0, 1, 1), c(1, 1, 1), c(1, 0, 0)});
    builder.Quad({c(0, 0, 1), c(0, 0, 0), c(1, 0, 0), c(1, 0, 1)});
    builder.Quad({c(1, 0, 1), c(1, 1, 1), c(0, 1, 1), c(0, 0, 1)});
    builder.Polygon({c(1, 0, 0), c(1, 1, 1), c(1, 0, 1)});
    builder.Polygon({c(0, 0, 1), c(0, 1, 1), c(0, 0, 0)});
}

// A sphere of radius 0.5 split at the equator and pulled apart by `stretch`.
void BuildStretchedSphere(MeshBuilder& builder, float stretch) {
    builder.Revolve(kRings, [stretch](float v) {
        // v runs from the bottom pole to the top. With stretch 0.5 the poles move from y -0.5 and
        // 0.5 to -1 and 1, giving the capsule's height of 2.
        const float polar = v * kPi;
        const float y = -std::cos(polar) * 0.5f;
        const float offset = v < 0.5f ? -stretch : v > 0.5f ? stretch : 0.0f;
        return RingShape{std::sin(polar) * 0.5f, y + offset, std::sin(polar), -std::cos(polar)};
    });
    // The straight wall between the halves, which would have no height when stretch is 0.
    if (stretch > 0.0f) {
        builder.Revolve(1, [stretch](float v) {
            return RingShape{0.5f, -stretch + 2.0f * stretch * v, 1.0f, 0.0f};
        });
    }
}

void BuildCylinder(MeshBuilder& builder) {
    builder.Revolve(1, [](float v) { return RingShape{0.5f, -1.0f + 2.0f * v, 1.0f, 0.0f}; });
    builder.Disc(1.0f, 0.5f, -1.0f);
    builder.Disc(-1.0f, 0.5f, 1.0f);
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Build(PrimitiveType type) {
    MeshBuilder builder;
    switch (type) {
        case PrimitiveType::Box:
            BuildBox(builder);
            break;
        case PrimitiveType::Sphere:
            BuildStretchedSphere(builder, 0.0f);
            break;
        case PrimitiveType::Capsule:
            BuildStretchedSphere(builder, 0.5f);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(builder);
            break;
        case PrimitiveType::Plane:
            builder.Quad({Corner(0, 1, 0), Corner(0, 1, 1), Corner(1, 1, 1), Corner(1, 1, 0)});
            // Corner puts the quad at y 0.5; flattening it afterwards leaves the normal at +y.
            for (glm::vec3& vertex : builder.vertices) {
                vertex.y = 0.0f;
            }
            break;
        case PrimitiveType::Wedge:
            BuildWedge(builder);
            break;
    }
    return builder.Finish();
}

std::shared_ptr<const Mesh> PrimitiveMesh::Get(PrimitiveType type) {
    // Built once and never changed, so every engine may share them: they are CPU data only,
    // each renderer uploads its own copy.
    static const std::array<std::shared_ptr<const Mesh>, kShapes> shapes = [] {
        std::array<std::shared_ptr<const Mesh>, kShapes> built;
        for (std::size_t index = 0; index < built.size(); ++index) {
            built[index] = Build(static_cast<PrimitiveType>(index));
        }
        return built;
    }();
    return shapes[static_cast<std::size_t>(type)];
}

}  // namespace brickfall

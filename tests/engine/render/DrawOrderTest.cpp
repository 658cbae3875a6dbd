#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace brickfall::testing {
namespace {

// Draws of two meshes in opaque and see-through materials at known distances from an eye
// at the origin, in a deliberately jumbled order.
class DrawOrderTest : public ::testing::Test {
protected:
    MeshDraw& Add(const Mesh& mesh, const Material& material, float distance,
                  glm::vec3 scale = glm::vec3(1.0f)) {
        auto draw = std::make_unique<MeshDraw>();
        draw->mesh = &mesh;
        draw->material = &material;
        draw->model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, distance}), scale);
        held.push_back(std::move(draw));
        draws.push_back(held.back().get());
        return *held.back();
    }
    static float Distance(const MeshDraw* draw) { return draw->model[3].z; }

    std::vector<DrawOrder::Run> Order() { return DrawOrder::ForCamera(draws, glm::vec3(0.0f)); }

    Mesh box;
    Mesh ramp;
    Material solid{glm::vec4(1.0f)};
    Material otherSolid{glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)};
    Material glass{glm::vec4(1, 1, 1, 0.5f)};
    std::vector<std::unique_ptr<MeshDraw>> held;
    std::vector<const MeshDraw*> draws;
};

TEST_F(DrawOrderTest, OpaqueRunsNearestFirstThenTransparentFarthestFirst) {
    Add(ramp, glass, 5.0f);  // a see-through draw placed first
    for (float distance : {30.0f, 4.0f, 12.0f}) {
        Add(box, solid, distance);
        Add(ramp, otherSolid, distance + 1.0f);
        Add(box, glass, distance + 2.0f);
    }
    const std::vector<DrawOrder::Run> runs = Order();
    std::vector<const MeshDraw*> drawn;
    for (const DrawOrder::Run& run : runs) {
        drawn.insert(drawn.end(), run.begin(), run.end());
    }
    ASSERT_EQ(drawn.size(), draws.size());
    EXPECT_EQ(std::set(drawn.begin(), drawn.end()), std::set(draws.begin(), draws.end()));
    std::size_t opaque = 0;
    while (opaque < drawn.size() && !drawn[opaque]->material->transparent()) {
        ++opaque;
    }
    EXPECT_EQ(opaque, 6u);
    for (std::size_t index = opaque; index < drawn.size(); ++index) {
        EXPECT_TRUE(drawn[index]->material->transparent()) << "draw " << index;
        if (index > opaque) {
            EXPECT_GE(Distance(drawn[index - 1]), Distance(drawn[index])) << "draw " << index;
        }
    }
    // Opaque: one run per mesh and material, the run with the nearest draw first, and each
    // run nearest first within.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0][0]->mesh, &box);
    EXPECT_EQ(runs[1].size(), 3u);
    EXPECT_EQ(runs[1][0]->mesh, &ramp);
    for (const DrawOrder::Run& run : {runs[0], runs[1]}) {
        EXPECT_LT(Distance(run[0]), Distance(run[1]));
        EXPECT_LT(Distance(run[1]), Distance(run[2]));
    }
}

// A run shares one texture, lighting, shadow and winding state: draws that differ in any
// of those are split, and the split runs still hold every draw once.
TEST_F(DrawOrderTest, RunsSplitWhereStateDiffers) {
    Material unlit{glm::vec4(1.0f)};
    unlit.SetLit(false);
    Material scrolled{glm::vec4(1.0f)};
    scrolled.SetMainTextureOffset({0.5f, 0.0f});
    Add(box, solid, 1.0f);
    Add(box, solid, 2.0f, glm::vec3(-1, 1, 1));
    Add(box, unlit, 3.0f);
    Add(box, scrolled, 4.0f);
    Add(box, solid, 5.0f).receiveShadows = false;
    Add(box, solid, 6.0f);
    Add(box, otherSolid, 7.0f);  // differs in colour only: rides with the first
    const std::vector<DrawOrder::Run> runs = Order();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].size(), 3u);
    for (const MeshDraw* draw : runs[0]) {
        EXPECT_EQ(draw->material->lit(), true);
        EXPECT_FALSE(DrawOrder::Mirrored(*draw));
    }
    EXPECT_TRUE(DrawOrder::Mirrored(*runs[1][0]));
}

TEST_F(DrawOrderTest, ShadowRunsGroupByShapeAndWindingAlone) {
    Add(box, solid, 1.0f);
    Add(ramp, solid, 2.0f);
    Add(box, glass, 3.0f);
    Add(box, otherSolid, 4.0f, glm::vec3(1, 1, -1));
    Add(box, otherSolid, 5.0f);
    const std::vector<DrawOrder::Run> runs = DrawOrder::ForShadows(draws);
    ASSERT_EQ(runs.size(), 3u);
    std::size_t total = 0;
    for (const DrawOrder::Run& run : runs) {
        total += run.size();
        for (const MeshDraw* draw : run) {
            EXPECT_EQ(draw->mesh, run[0]->mesh);
            EXPECT_EQ(DrawOrder::Mirrored(*draw), DrawOrder::Mirrored(*run[0]));
        }
    }
    EXPECT_EQ(total, 5u);
}

}  // namespace
}  // namespace brickfall::testing

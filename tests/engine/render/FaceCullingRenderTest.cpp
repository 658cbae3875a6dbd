#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

constexpr glm::ivec2 kSize{96, 96};

// A row of three lit boxes seen from above and to the side, so each shows its top and two
// sides in three shades, all of one material. The middle one is scaled by `middleScale`:
// a negative scale mirrors it, which leaves a box the same box.
Bitmap ThreeBoxes(const glm::vec3& middleScale) {
    OffscreenEngine offscreen(kSize);
    if (!offscreen.window || !offscreen.InstallRenderer()) {
        return Bitmap(0, 0);
    }
    Engine& engine = *offscreen.engine;
    GameObject& eye = engine.CreateGameObject("Camera");
    eye.transform().SetPosition({3, 4, -6});
    eye.transform().LookAt({0, 0, 0});
    eye.AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
    GameObject& sun = engine.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>()->shadows = false;
    const auto shared = Material::Create();
    shared->SetColor({0.9f, 0.6f, 0.2f, 1.0f});
    for (int index = 0; index < 3; ++index) {
        GameObject& box = engine.CreateGameObject("Box");
        box.transform().SetPosition({index * 1.6f - 1.6f, 0, 0});
        box.transform().SetLocalScale(index == 1 ? middleScale : glm::vec3(1.0f));
        box.AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Get(PrimitiveType::Box));
        box.AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    }
    engine.RunFrame();
    return offscreen.renderer->ReadPixels();
}

// Back faces are skipped; a mirrored box winds the other way round, and must still show its
// outside, lit as the plain one is, not its inside. Mirrored and plain boxes of one material
// draw in separate batches, each with its own winding.
TEST(FaceCullingRenderTest, MirroredBoxesShowTheirOutsideLikePlainOnes) {
    const Bitmap plain = ThreeBoxes(glm::vec3(1.0f));
    ASSERT_GT(plain.width(), 0);
    OffscreenEngine::SavePicture(plain, "face_culling_plain");
    for (const glm::vec3& mirror :
         {glm::vec3(-1, 1, 1), glm::vec3(1, 1, -1), glm::vec3(-1, -1, -1)}) {
        const Bitmap mirrored = ThreeBoxes(mirror);
        // Edges may land a pixel apart where the mirrored faces split along the other diagonal.
        int differing = 0;
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                const glm::ivec4 step =
                    glm::abs(glm::ivec4(plain.At(x, y)) - glm::ivec4(mirrored.At(x, y)));
                differing += std::max({step.r, step.g, step.b}) > 8 ? 1 : 0;
            }
        }
        EXPECT_LT(differing, kSize.x * kSize.y / 200)
            << mirror.x << ", " << mirror.y << ", " << mirror.z;
    }
}

}  // namespace
}  // namespace brickfall::testing

/*
 * Renders a small scene offscreen and judges material features by the brightness of single pixels.
 * SetUp builds the camera, sun and boxes; a test then runs one frame, reads the picture back and
 * samples it at world points projected through the same camera. The sample points depend on the
 * sizes and positions given in SetUp, so moving a box there means moving its samples too.
 */
#include <gtest/gtest.h>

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

constexpr glm::ivec2 kSize{160, 160};
constexpr glm::vec4 kGround{0.6f, 0.6f, 0.6f, 1.0f};
constexpr glm::vec4 kMagenta{0.9f, 0.1f, 0.8f, 1.0f};

// The weights add up to 1, so the result stays on the 0 to 255 scale of the channels.
float Luminance(glm::u8vec4 pixel) {
    return 0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b;
}

// Each material picks the lit program built for its features: a floating slab over ground
// that takes shadows and over a pad that does not, and boxes lit and unlit side by side.
class LitFeaturesRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test body be skipped, so the null camera and light
        // are not used when there is no window or renderer.
        ASSERT_TRUE(offscreen.window);
        ASSERT_TRUE(offscreen.InstallRenderer());
        GameObject& eye = engine().CreateGameObject("Camera");
        eye.transform().SetPosition({0, 12, 9});
        eye.transform().LookAt({0, 0, 0});
        camera = eye.AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 0, 1});
        GameObject& sun = engine().CreateGameObject("Sun");
        sun.transform().SetEulerAngles({60, 0, 0});
        light = sun.AddComponent<Light>();
        light->shadowStrength = 1.0f;
        // The ground's top lies at y = 0 (-0.5 plus half of 1) and the pad's at 0.04 (0.02 plus
        // half of 0.04); the tests pass these heights to ShadowOfSlab.
        Box({0, -0.5f, 0}, {20, 1, 20}, kGround);
        Box({3, 0.02f, 0}, {3, 0.04f, 3}, kGround).SetReceiveShadows(false);
        for (const float x : {-3.0f, 3.0f}) {
            Box({x, 2.5f, 0}, {1, 0.2f, 1}, kGround);
        }
        Box({-1, 0.5f, -4}, {1, 1, 1}, kMagenta);
        // The colour and lit flag are set through material(), the renderer's own copy, so the
        // other magenta box stays lit.
        Box({1, 0.5f, -4}, {1, 1, 1}, kMagenta).material().SetLit(false);
    }

    Engine& engine() { return *offscreen.engine; }

    MeshRenderer& Box(glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
        GameObject& object = engine().CreateGameObject("Box");
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalScale(scale);
        object.AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Get(PrimitiveType::Box));
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->material().SetColor(Material::kColor, color);
        return *renderer;
    }

    // Where the slab's middle throws its shadow on a surface at `height`.
    glm::vec3 ShadowOfSlab(float x, float height) const {
        // Follows the light's ray from the slab's middle until y equals `height`. The height of
        // 2.5 repeats the slabs' position in SetUp, and the division needs a light that is not
        // level.
        const glm::vec3 ray = light->transform().forward();
        const glm::vec3 middle{x, 2.5f, 0};
        return middle + ray * ((height - middle.y) / ray.y);
    }

    glm::u8vec4 At(const Bitmap& picture, glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // Screen y counts up from the bottom while bitmap rows count down from the top, so screen
        // y 0 reads row 159.
        return picture.At(static_cast<int>(screen.x), kSize.y - 1 - static_cast<int>(screen.y));
    }

    OffscreenEngine offscreen{kSize};
    Camera* camera = nullptr;
    Light* light = nullptr;
};

TEST_F(LitFeaturesRender, ShadowsFallOnlyOnWhatTakesThem) {
    engine().RunFrame();
    const Bitmap picture = offscreen.renderer->ReadPixels();
    // Larger than the slab's depth of 1, so the second sample is clear of the shadow while lying
    // on the same surface.
    const glm::vec3 sunlitOffset{0, 0, -2.5f};
    const glm::vec3 onGround = ShadowOfSlab(-3, 0);
    EXPECT_LT(Luminance(At(picture, onGround)),
              0.7f * Luminance(At(picture, onGround + sunlitOffset)));
    const glm::vec3 onPad = ShadowOfSlab(3, 0.04f);
    EXPECT_NEAR(Luminance(At(picture, onPad)), Luminance(At(picture, onPad + sunlitOffset)), 3.0f);
}

TEST_F(LitFeaturesRender, UnlitMaterialShowsItsOwnColourAndLitOneIsShaded) {
    engine().RunFrame();
    const Bitmap picture = offscreen.renderer->ReadPixels();
    // The box is 1 high and centred at y = 0.5, so y = 1 is the middle of its top; its front face
    // is at z = -3.5.
    const glm::u8vec4 unlitTop = At(picture, {1, 1, -4});
    // Unlit colour reaches the picture unshaded: 0.9 becomes about 229.5, and the tolerance of 2
    // absorbs rounding.
    EXPECT_NEAR(unlitTop.r, 0.9f * 255, 2);
    EXPECT_NEAR(unlitTop.g, 0.1f * 255, 2);
    EXPECT_NEAR(unlitTop.b, 0.8f * 255, 2);
    const glm::u8vec4 litTop = At(picture, {-1, 1, -4});
    const glm::u8vec4 litFront = At(picture, {-1, 0.5f, -3.5f});
    EXPECT_NE(Luminance(litTop), Luminance(unlitTop));
    EXPECT_GT(Luminance(litTop), Luminance(litFront) + 10.0f);
}

}  // namespace
}  // namespace brickfall::testing

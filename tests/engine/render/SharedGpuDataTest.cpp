#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

constexpr glm::ivec2 kSize{64, 64};

using Rgba = std::array<int, 4>;

void PaintGrey(Texture& texture, std::uint8_t grey) {
    std::vector<std::uint8_t>& pixels = texture.EditPixels();
    for (std::size_t channel = 0; channel < pixels.size(); ++channel) {
        pixels[channel] = channel % 4 == 3 ? 255 : grey;
    }
}

// An engine with its own window and renderer whose picture is one unlit box filling the
// middle, drawn with the shared box mesh and the given texture.
class BoxPicture {
public:
    BoxPicture(const glm::vec4& color, std::shared_ptr<Texture> texture) {
        if (!offscreen.window || !offscreen.InstallRenderer()) {
            return;
        }
        Engine& engine = *offscreen.engine;
        GameObject& eye = engine.CreateGameObject("Camera");
        eye.transform().SetPosition({0, 0, -3});
        eye.transform().LookAt({0, 0, 0});
        eye.AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
        GameObject& box = engine.CreateGameObject("Box");
        box.AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Get(PrimitiveType::Box));
        Material& material = box.AddComponent<MeshRenderer>()->material();
        material.SetColor(color);
        material.SetLit(false);
        material.SetMainTexture(std::move(texture));
    }

    bool ready() const { return offscreen.renderer != nullptr; }
    // Red, green, blue and alpha of the middle pixel after one more frame.
    std::array<int, 4> Middle() {
        offscreen.engine->RunFrame();
        const glm::u8vec4 pixel = offscreen.renderer->ReadPixels().At(kSize.x / 2, kSize.y / 2);
        return {pixel.r, pixel.g, pixel.b, pixel.a};
    }

    OffscreenEngine offscreen{kSize};
};

// Meshes and textures are CPU data that engines share; each renderer draws them with GL
// objects of its own context, while another draws them too and after another has ended,
// and every change reaches each of them.
TEST(SharedGpuDataTest, EachRendererDrawsSharedMeshesAndTexturesInItsOwnContext) {
    const std::shared_ptr<Texture> texture = Texture::White();
    auto red = std::make_unique<BoxPicture>(glm::vec4(1, 0, 0, 1), texture);
    ASSERT_TRUE(red->ready());
    EXPECT_EQ(red->Middle(), Rgba({255, 0, 0, 255}));
    BoxPicture blue(glm::vec4(0, 0, 1, 1), texture);
    ASSERT_TRUE(blue.ready());
    EXPECT_EQ(blue.Middle(), Rgba({0, 0, 255, 255}));
    EXPECT_EQ(red->Middle(), Rgba({255, 0, 0, 255})) << "each draws into its own picture";

    PaintGrey(*texture, 128);
    EXPECT_EQ(red->Middle(), Rgba({128, 0, 0, 255})) << "the changed texture";
    EXPECT_EQ(blue.Middle(), Rgba({0, 0, 128, 255})) << "the changed texture";

    red.reset();
    PaintGrey(*texture, 255);
    EXPECT_EQ(blue.Middle(), Rgba({0, 0, 255, 255}))
        << "the first renderer took only its own GL objects along";
}

}  // namespace
}  // namespace brickfall::testing

/*
 * Runs a colour tween on a mesh renderer and one on an image to half their length, and checks that
 * another renderer given the same shared material keeps its black.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/Image.h"

namespace brickfall::testing {
namespace {

TEST(ColorTweenTest, TweensAMaterialsColourAndAnImagesOwnAndLeavesSharersAlone) {
    Engine engine;
    auto shared = Material::Create(glm::vec4(0, 0, 0, 1));
    auto* renderer = engine.CreateGameObject("Box").AddComponent<MeshRenderer>();
    auto* sharer = engine.CreateGameObject("Other").AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    sharer->SetSharedMaterial(shared);
    auto* image = engine.CreateGameObject("Image").AddComponent<Image>();
    image->SetColor({1, 1, 1, 0});
    TweenColor(*renderer, {1, 0, 0, 1}, 1.0f).SetEase(Ease::Linear);
    TweenColor(*image, {1, 1, 1, 1}, 1.0f).SetEase(Ease::Linear);
    // Two frames of 0.25 s take a linear tween of 1 s half way, so red and alpha both go from 0 to
    // 0.5.
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(renderer->material().GetColor(Material::kColor).r, 0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_EQ(sharer->sharedMaterial()->color(), glm::vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace brickfall::testing

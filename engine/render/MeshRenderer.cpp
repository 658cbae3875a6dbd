/*
 * Turns the MeshFilter's mesh into a draw entry with this renderer's material, using a default
 * material when none is given. The material counts as shared until material() makes a private
 * copy. Draw entries hold raw pointers, so mesh and material must outlive the list built from
 * them.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"

namespace brickfall {

void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& data,
                                                 std::shared_ptr<Material>& value,
                                                 ReadContext& context) {
    AssetRef<MaterialAsset> asset;
    FieldCodec<AssetRef<MaterialAsset>>::Read(data, asset, context);
    value = asset ? asset->CreateMaterial() : Material::Create();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = material ? std::move(material) : Material::Create();
    // Cleared so that the next material() call copies again rather than changing the caller's
    // shared one.
    _ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (!_ownsMaterial) {
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

MeshDraw MeshRenderer::DrawOf(const Mesh& mesh, const glm::mat4& model) const {
    return {&mesh, model, _material.get(), _castShadows, _receiveShadows};
}

void MeshRenderer::CollectDraws(std::vector<MeshDraw>& draws) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter && filter->mesh()) {
        draws.push_back(DrawOf(*filter->mesh(), transform().localToWorldMatrix()));
    }
}

}  // namespace brickfall

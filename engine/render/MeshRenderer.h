#pragma once

#include <memory>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderListed.h"

namespace brickfall {

// Designer data names a material asset ("materials/bricks_city"); the renderers of one
// template and its clones share the material made from it.
template <>
struct FieldCodec<std::shared_ptr<Material>> : CopiedByValue<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& data, std::shared_ptr<Material>& value,
                     ReadContext& context);
};

// Draws the object's MeshFilter mesh while enabled and active.
class MeshRenderer : public RenderListed<MeshRenderer> {
public:
    // The material shared with other renderers; changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made on first use, so colour changes stay local.
    Material& material();

    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    // Adds what this renderer draws this frame.
    virtual void CollectDraws(std::vector<MeshDraw>& draws) const;

    static void Describe(TypeBuilder<MeshRenderer>& type) {
        type.Field("material", &MeshRenderer::_material)
            .Field("castShadows", &MeshRenderer::_castShadows)
            .Field("receiveShadows", &MeshRenderer::_receiveShadows);
    }

protected:
    MeshDraw DrawOf(const Mesh& mesh, const glm::mat4& model) const;

private:
    std::shared_ptr<Material> _material = Material::Create();
    bool _ownsMaterial = false;
    bool _castShadows = true;
    bool _receiveShadows = true;
};

}  // namespace brickfall

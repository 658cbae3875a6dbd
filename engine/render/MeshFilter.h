#pragma once

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFieldCodecs.h"

namespace brickfall {

// The mesh that the object's MeshRenderer draws.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    static void Describe(TypeBuilder<MeshFilter>& type) { type.Field("mesh", &MeshFilter::_mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace brickfall

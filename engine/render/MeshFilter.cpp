/*
 * Resolves a shape name from designer data to the mesh PrimitiveMesh holds for it, using the names
 * listed in MeshFilter.h.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/PrimitiveMesh.h"

namespace brickfall {

void FieldCodec<std::shared_ptr<const Mesh>>::Read(const nlohmann::json& data,
                                                   std::shared_ptr<const Mesh>& value,
                                                   ReadContext& context) {
    value = PrimitiveMesh::Get(EnumFromName<PrimitiveType>(data, context));
}

}  // namespace brickfall

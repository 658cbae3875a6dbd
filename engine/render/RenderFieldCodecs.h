#pragma once

#include <memory>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/PrimitiveType.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

namespace brickfall {

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::pair<PrimitiveType, std::string_view> entries[] = {
        {PrimitiveType::Box, "Box"},         {PrimitiveType::Sphere, "Sphere"},
        {PrimitiveType::Capsule, "Capsule"}, {PrimitiveType::Cylinder, "Cylinder"},
        {PrimitiveType::Plane, "Plane"},     {PrimitiveType::Wedge, "Wedge"}};
};

// A mesh in designer data is one of the shared primitive shapes, by name ("Box").
template <>
struct FieldCodec<std::shared_ptr<Mesh>> : CopiedByValue<std::shared_ptr<Mesh>> {
    static void Read(const nlohmann::json& data, std::shared_ptr<Mesh>& value,
                     ReadContext& context) {
        value = PrimitiveMesh::Get(EnumFromName<PrimitiveType>(data, context));
    }
};

// A material in designer data names a Material asset; every renderer naming the same asset
// shares its one material.
template <>
struct FieldCodec<std::shared_ptr<Material>> : CopiedByValue<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& data, std::shared_ptr<Material>& value,
                     ReadContext& context) {
        if (const std::string* path = FieldCodecs::ReferencePath(data, context)) {
            const auto asset = std::static_pointer_cast<MaterialAsset>(
                context.RequireAsset(*path, typeid(MaterialAsset)));
            if (asset) {
                value = asset->SharedMaterial();
            }
        }
    }
};

}  // namespace brickfall

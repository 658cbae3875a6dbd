/*
 * Links an object to the mesh it shows and lets designer data pick that mesh by name. Describe
 * registers the field, the FieldCodec specialisation reads it, and the EnumNames table supplies
 * the accepted names.
 */
#pragma once

#include <memory>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/PrimitiveType.h"
#include "engine/render/Mesh.h"

namespace brickfall {

template <>
struct EnumNames<PrimitiveType> {
    // Data files contain these strings, so renaming one breaks the data that uses it.
    static constexpr std::pair<PrimitiveType, std::string_view> entries[] = {
        {PrimitiveType::Box, "Box"},         {PrimitiveType::Sphere, "Sphere"},
        {PrimitiveType::Capsule, "Capsule"}, {PrimitiveType::Cylinder, "Cylinder"},
        {PrimitiveType::Plane, "Plane"},     {PrimitiveType::Wedge, "Wedge"},
    };
};

// Designer data names a mesh by its primitive shape ("Box"); clones share the mesh.
template <>
struct FieldCodec<std::shared_ptr<const Mesh>> : CopiedByValue<std::shared_ptr<const Mesh>> {
    static void Read(const nlohmann::json& data, std::shared_ptr<const Mesh>& value,
                     ReadContext& context);
};

// The mesh that the object's MeshRenderer draws.
class MeshFilter final : public Component {
public:
    // Null until data or SetMesh supplies one.
    const std::shared_ptr<const Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    static void Describe(TypeBuilder<MeshFilter>& type) { type.Field("mesh", &MeshFilter::_mesh); }

private:
    // Const because objects share it: a change would show on each of them.
    std::shared_ptr<const Mesh> _mesh;
};

}  // namespace brickfall

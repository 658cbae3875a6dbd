#include "engine/physics/PrimitiveFactory.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace brickfall {
namespace {

// Thin enough to read as a plane, thick enough for the solver.
constexpr float kPlaneThickness = 0.02f;

}  // namespace

GameObject& PrimitiveFactory::Create(Engine& engine, PrimitiveType type, std::string name) {
    const bool plane = type == PrimitiveType::Plane;
    GameObject& object = engine.CreateGameObject(name.empty() ? (plane ? "Plane" : "Box") : name);
    auto* collider = object.AddComponent<BoxCollider>();
    if (plane) {
        collider->SetSize({kPlaneSize, kPlaneThickness, kPlaneSize});
        collider->SetCenter({0.0f, -kPlaneThickness * 0.5f, 0.0f});
    }
    return object;
}

}  // namespace brickfall

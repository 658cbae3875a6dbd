/*
 * Creates a game object for a primitive type at run time and fits it with a collider. Create makes
 * the object through the engine, then hands it to AddCollider, which chooses the collider from the
 * type. For a type with no fitting collider an error is logged, and the object is still returned,
 * so callers cannot take a collider for granted.
 */
#include "engine/physics/PrimitiveFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace brickfall {
namespace {

// Thin enough to read as a plane, thick enough for the solver.
constexpr float kPlaneThickness = 0.02f;

const char* DefaultName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Wedge:
            return "Wedge";
    }
    return "Primitive";
}

void AddCollider(GameObject& object, PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            object.AddComponent<BoxCollider>();
            return;
        case PrimitiveType::Plane: {
            auto* collider = object.AddComponent<BoxCollider>();
            collider->SetSize({1.0f, kPlaneThickness, 1.0f});
            // Lowering the box by half its thickness puts its top face at the object's origin:
            // with 0.02 it spans y from -0.02 to 0.
            collider->SetCenter({0.0f, -kPlaneThickness * 0.5f, 0.0f});
            return;
        }
        case PrimitiveType::Sphere:
            object.AddComponent<SphereCollider>();
            return;
        case PrimitiveType::Capsule:
            object.AddComponent<CapsuleCollider>();
            return;
        case PrimitiveType::Cylinder:
        case PrimitiveType::Wedge:
            break;
    }
    Log::Error(std::string("No collider has the shape of a ") + DefaultName(type) + "; " +
                   object.name() + " gets none",
               &object);
}

}  // namespace

GameObject& PrimitiveFactory::Create(Engine& engine, PrimitiveType type, std::string name) {
    // An empty name falls back to the type's own, so a box made without a name is called "Box".
    GameObject& object = engine.CreateGameObject(name.empty() ? DefaultName(type) : name);
    AddCollider(object, type);
    return object;
}

}  // namespace brickfall

/*
 * Binds the physics classes to the string names a type registry holds them under, keeping no state
 * of its own, so each registry needs its own call.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace brickfall {

void PhysicsTypes::Register(TypeRegistry& registry) {
    // The names are literals, separate from the class names: renaming a class in C++ leaves its
    // registered name as it was.
    registry.AddComponent<Rigidbody>("Rigidbody");
    registry.AddComponent<BoxCollider>("BoxCollider");
    registry.AddComponent<SphereCollider>("SphereCollider");
    registry.AddComponent<CapsuleCollider>("CapsuleCollider");
    registry.AddComponent<FixedJoint>("FixedJoint");
    registry.AddComponent<CharacterJoint>("CharacterJoint");
    // Goes in through AddAsset, not AddComponent like the types above.
    registry.AddAsset<LayerSettings>("LayerSettings");
}

}  // namespace brickfall

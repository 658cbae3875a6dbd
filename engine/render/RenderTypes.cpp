/*
 * Gives the registry the name under which designer data refers to each type here, so renaming a
 * string breaks data that uses it. Assets and components go in through separate calls.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrajectoryLine.h"

namespace brickfall {

void RenderTypes::Register(TypeRegistry& registry) {
    registry.AddAsset<MaterialAsset>("Material");
    registry.AddComponent<MeshFilter>("MeshFilter");
    registry.AddComponent<MeshRenderer>("MeshRenderer");
    registry.AddComponent<ParticleSystem>("ParticleSystem");
    registry.AddComponent<TrajectoryLine>("TrajectoryLine");
}

}  // namespace brickfall

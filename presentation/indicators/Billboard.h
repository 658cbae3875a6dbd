#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace brickfall {

// Keeps a world-space object (a label, a number) turned toward the camera.
class Billboard final : public Behaviour {
public:
    static void Describe(TypeBuilder<Billboard>&) {}

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Ref<Camera> _camera;
};

}  // namespace brickfall

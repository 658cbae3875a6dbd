#pragma once

#include <glm/glm.hpp>

#include "characters/TextureScroll.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TrajectoryLine.h"

namespace brickfall {

// Scrolls the texture of a standalone aim line (the TrajectoryLine on the same object).
class AimingLineTextureScroller : public Behaviour {
public:
    glm::vec2 scrollSpeed{0.0f};

    void UpdateScroll(float deltaTime);
    glm::vec2 currentScroll() const { return _currectScroll.offset(); }

    static void Describe(TypeBuilder<AimingLineTextureScroller>& type) {
        type.Field("scrollSpeed", &AimingLineTextureScroller::scrollSpeed);
    }

protected:
    void Awake() override;

private:
    Ref<TrajectoryLine> _aimingLine;
    TextureScroll _currectScroll;
};

}  // namespace brickfall

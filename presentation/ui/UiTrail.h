#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace brickfall {

// A fading ribbon drawn behind a moving UI element (the tutorial's swiping hand): it keeps
// the element's last few centres and narrows and fades toward the oldest.
class UiTrail final : public Graphic {
public:
    static constexpr std::size_t kPoints = 24;

    UiTrail() { SetRaycastTarget(false); }

    void Clear() { _points.clear(); }
    std::size_t pointCount() const { return _points.size(); }
    void Populate(ImmediateGeometry& geometry) const override;

    static void Describe(TypeBuilder<UiTrail>& type) {
        Graphic::Describe(type);
        type.Field("_target", &UiTrail::_target).Field("_width", &UiTrail::_width);
    }

protected:
    void OnEnable() override { Clear(); }
    void LateUpdate() override;

private:
    Ref<RectTransform> _target;
    // Reference pixels, at the newest end.
    float _width = 24.0f;
    // Screen pixels, oldest first.
    std::vector<glm::vec2> _points;
};

}  // namespace brickfall

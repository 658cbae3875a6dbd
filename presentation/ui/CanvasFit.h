#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

class Canvas;

// Scales its canvas so the whole reference layout fits the screen: by the width on screens
// narrower than the reference shape, by the height on wider ones (a landscape window). A
// layout made inside the reference rectangle then never leaves the screen nor overlaps.
class CanvasFit final : public Behaviour {
public:
    // 0 (by the width) or 1 (by the height) for a screen of that size.
    static float MatchFor(glm::vec2 screen, glm::vec2 reference);

    static void Describe(TypeBuilder<CanvasFit>&) {}

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace brickfall

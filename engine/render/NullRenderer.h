/*
 * Answers Renderer calls with empty or fixed results; draws() returns false, which tells callers
 * that overlays need not be built.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace brickfall {

// Draws nothing: headless runs.
class NullRenderer final : public Renderer {
public:
    std::string description() const override { return "none"; }
    Bitmap ReadPixels() override { return {}; }
    void DrawOverlay(const ImmediateGeometry&) override {}
    bool draws() const override { return false; }
};

}  // namespace brickfall

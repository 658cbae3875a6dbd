#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/platform/Bitmap.h"

namespace brickfall {

struct ImmediateGeometry;

// Draws the scene in step 6 of the frame: every camera's 3D view; modules added after it
// (the UI) then lay screen-space overlays on top.
class Renderer : public EngineModule {
public:
    // Adds the renderer to the engine's modules and makes it the one Of() returns.
    static Renderer& Install(Engine& engine, std::unique_ptr<Renderer> renderer);
    // The installed renderer, or null.
    static Renderer* Of(Engine& engine);

    // What draws: the GL renderer string, or "none".
    virtual std::string description() const = 0;
    // The picture drawn so far this frame; empty when nothing is drawn.
    virtual Bitmap ReadPixels() = 0;
    // Triangles in screen pixels (origin bottom-left), blended over what is drawn.
    virtual void DrawOverlay(const ImmediateGeometry& geometry) = 0;
    // Whether anything drawn reaches a picture; overlays are not built for one that does not.
    virtual bool draws() const { return true; }
};

}  // namespace brickfall

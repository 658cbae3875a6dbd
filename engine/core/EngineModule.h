#pragma once

namespace brickfall {

class Engine;

// A platform piece plugged into the frame (input, physics, rendering). Modules run in the
// order they were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Step 1: platform events for this frame (pointer, keys, focus and pause notices).
    virtual void OnFrameBegin(Engine&) {}
    // Step 3, inside each fixed step after FixedUpdate: simulate, then deliver callbacks.
    virtual void OnFixedStep(Engine&, float /*fixedDeltaTime*/) {}
    // Step 6.
    virtual void OnRender(Engine&) {}
};

}  // namespace brickfall

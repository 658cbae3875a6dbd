#pragma once

namespace brickfall {

// GLSL 3.30 sources of the renderer's programs.
struct GlShaders {
    // Without the #version line: LitPrograms puts it and the feature defines first.
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    static const char* const kUnlitVertex;
    static const char* const kUnlitFragment;
};

}  // namespace brickfall

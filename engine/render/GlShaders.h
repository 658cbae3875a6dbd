#pragma once

namespace brickfall {

// GLSL 3.30 sources of the renderer's programs.
struct GlShaders {
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    static const char* const kUnlitVertex;
    static const char* const kUnlitFragment;
};

}  // namespace brickfall

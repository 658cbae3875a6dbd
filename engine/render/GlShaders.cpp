/*
 * Holds the GLSL for three kinds of drawing: lit meshes, the depth-only shadow pass, and unlit
 * geometry such as lines and text. The lit and depth programs read the same mesh arrays and
 * per-instance data, while the unlit one has a vertex layout of its own; the locations must agree
 * with the attribute calls in GlRenderer. The lit vertex stage projects each point with the light
 * matrix the depth pass used, so both need the same uLightViewProjection for the shadow comparison
 * to hold.
 */
#include "engine/render/GlShaders.h"

namespace brickfall {

// The lit program is built once per set of features (LitPrograms adds the #version line and
// the LIT, SHADOWS, TEXTURED and FOG defines), so a pixel runs only what its material needs:
// a software GPU runs both sides of a branch. Whatever is linear or smooth across a
// triangle (the lighting angle, the shadow map position, the texture transform) is worked
// out per vertex; the light's projection is orthographic, so its divide is exact there too.
const char* const GlShaders::kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix (locations 4 to 7) and the material colour.
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uTowardLight;
uniform vec3 uEye;
uniform vec2 uTextureOffset;
uniform vec2 uTextureScale;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef LIT
out float vFacing;
#endif
#ifdef SHADOWS
out vec3 vShadowAt;
#endif
#ifdef FOG
out vec3 vFromEye;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vColor = aColor * aTint;
#ifdef TEXTURED
    vUv = aUv * uTextureScale + uTextureOffset;
#endif
#ifdef LIT
    vec3 normal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    float towardLight = dot(normal, uTowardLight);
    vFacing = max(towardLight, 0.0);
#endif
#ifdef SHADOWS
    vec4 light = uLightViewProjection * world;
    float bias = max(0.0025 * (1.0 - towardLight), 0.0008);
    vShadowAt = light.xyz / light.w * 0.5 + 0.5 - vec3(0.0, 0.0, bias);
#endif
#ifdef FOG
    vFromEye = world.xyz - uEye;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Light is applied before fog, so distant surfaces fade to the plain fog colour, and alpha is left
// alone by both. Points outside the shadow map count as sunlit. With strength 0.6, a point
// shadowed in both lookups keeps 0.4 of the sun and one shadowed in a single lookup keeps 0.7;
// ambient light is never reduced. The depth compared already has the vertex stage's bias taken
// off: 0.0008 facing the light, 0.0025 at a right angle to it.
const char* const GlShaders::kLitFragment = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef LIT
in float vFacing;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef SHADOWS
in vec3 vShadowAt;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
#ifdef FOG
in vec3 vFromEye;
uniform vec3 uFogColor;
// The distance where fog starts and one over the distance it takes to close.
uniform vec2 uFogRange;
#endif
out vec4 fragColor;

#ifdef SHADOWS
float Sunlight() {
    vec3 p = vShadowAt;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Two filtered lookups half a texel apart on a diagonal: each compares and blends a 2x2
    // block, so together they soften the edge over 3x3 texels at half the cost of four,
    // which looked barely softer.
    vec2 texel = 0.5 / vec2(textureSize(uShadowMap, 0));
    float lit = texture(uShadowMap, vec3(p.xy - texel, p.z)) +
                texture(uShadowMap, vec3(p.xy + texel, p.z));
    return mix(1.0, lit * 0.5, uShadowStrength);
}
#endif

void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 color = base.rgb;
#ifdef LIT
    float sunlight = vFacing;
#ifdef SHADOWS
    sunlight *= Sunlight();
#endif
    color *= uAmbient + uLightColor * sunlight;
#endif
#ifdef FOG
    float fog = clamp((length(vFromEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    color = mix(color, uFogColor, fog);
#endif
    fragColor = vec4(color, base.a);
}
)";

// aModel sits at location 4 as in kLitVertex, so the same instance buffer serves both passes; the
// colour at location 8 is simply not read.
const char* const GlShaders::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Nothing to output: the depth is written by the fixed part of the pipeline.
const char* const GlShaders::kDepthFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix, so positions arrive already placed: in world space under a camera's
// matrix, or in screen pixels under DrawOverlay's.
const char* const GlShaders::kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uAlphaTexture set, the red channel is taken as opacity and the colour comes from the vertex
// alone: red 0.5 under opaque white gives white at half alpha. Otherwise the texel multiplies all
// four channels.
const char* const GlShaders::kUnlitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uTextureOffset;
uniform int uAlphaTexture;
uniform int uTextured;
out vec4 fragColor;
// Without a texture (white) the lookup is skipped: UI panels and particles cover much of
// the screen.
void main() {
    if (uTextured == 0) {
        fragColor = vColor;
        return;
    }
    vec4 texel = texture(uTexture, vUv + uTextureOffset);
    fragColor = vColor * (uAlphaTexture != 0 ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
}
)";

}  // namespace brickfall

#include "engine/render/GlShaders.h"

namespace brickfall {

const char* const GlShaders::kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix (locations 4 to 7) and the material colour.
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightSpace;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vColor = aColor * aTint;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const GlShaders::kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightSpace;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec2 uTextureOffset;
uniform vec2 uTextureScale;
uniform int uLit;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform int uShadows;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float Sunlight(vec3 normal) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(normal, uTowardLight)), 0.0008);
    // Four filtered lookups half a texel apart: each compares and blends a 2x2 block, so
    // together they soften the edge over 3x3 texels at less than half the cost of nine.
    vec2 texel = 0.5 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return mix(1.0, lit / 4.0, uShadowStrength);
}

// Texture and shadow lookups are most of a pixel's cost on a software GPU, so they are
// skipped where they cannot show: no texture (white), faces turned from the light, full fog.
void main() {
    vec4 base = uTextured != 0 ? vColor * texture(uTexture, vUv * uTextureScale + uTextureOffset) : vColor;
    float fog = 0.0;
    if (uFog != 0) {
        fog = clamp((distance(vWorld, uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    }
    vec3 color = base.rgb;
    if (uLit != 0 && fog < 1.0) {
        vec3 normal = normalize(vNormal);
        float facing = max(dot(normal, uTowardLight), 0.0);
        float sunlight = facing > 0.0 ? facing * Sunlight(normal) : 0.0;
        color = base.rgb * (uAmbient + uLightColor * sunlight);
    }
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

const char* const GlShaders::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

const char* const GlShaders::kDepthFragment = R"(#version 330 core
void main() {}
)";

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

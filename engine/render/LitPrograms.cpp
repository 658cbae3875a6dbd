/*
 * Builds the lit shader in variants, one for each valid set of features. A set is a bit mask that
 * serves both as array index and as the choice of defines put before the shared source. Create
 * compiles all of them up front, so For is only an array lookup.
 */
#include "engine/render/LitPrograms.h"

#include "engine/render/GlShaders.h"

namespace brickfall {
namespace {

// Together the bits span 0 to 15, matching the size of the program array.
constexpr int kLit = 1;
constexpr int kShadows = 2;
constexpr int kTextured = 4;
constexpr int kFog = 8;

std::string Header(int index) {
    // GLSL requires the version line ahead of the defines and the code.
    std::string header = "#version 330 core\n";
    header += (index & kLit) ? "#define LIT\n" : "";
    header += (index & kShadows) ? "#define SHADOWS\n" : "";
    header += (index & kTextured) ? "#define TEXTURED\n" : "";
    header += (index & kFog) ? "#define FOG\n" : "";
    return header;
}

}  // namespace

std::unique_ptr<LitPrograms> LitPrograms::Create(std::string& error) {
    std::unique_ptr<LitPrograms> programs(new LitPrograms());
    for (int index = 0; index < kVariants; ++index) {
        if (!Valid(index)) {
            continue;
        }
        const std::string header = Header(index);
        const std::string vertex = header + GlShaders::kLitVertex;
        const std::string fragment = header + GlShaders::kLitFragment;
        programs->_programs[index] =
            ShaderProgram::Create("lit", vertex.c_str(), fragment.c_str(), error);
        // One failure drops the whole set, including the variants already built.
        if (!programs->_programs[index]) {
            return nullptr;
        }
    }
    return programs;
}

ShaderProgram& LitPrograms::For(const LitFeatures& features) {
    return *_programs[Index(features)];
}

// Shadows without lit are dropped, so the result is never an empty slot: lit, shadows and fog give
// 1 + 2 + 8 = 11.
int LitPrograms::Index(const LitFeatures& features) {
    return (features.lit ? kLit : 0) | (features.lit && features.shadows ? kShadows : 0) |
           (features.textured ? kTextured : 0) | (features.fog ? kFog : 0);
}

// Shadows fall only on what the light shades.
bool LitPrograms::Valid(int index) {
    return (index & kShadows) == 0 || (index & kLit) != 0;
}

}  // namespace brickfall

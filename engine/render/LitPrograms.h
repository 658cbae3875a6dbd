#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace brickfall {

// What a lit draw needs its pixels to work out; each set has a program of its own.
struct LitFeatures {
    bool lit = false;
    bool shadows = false;  // only with `lit`
    bool textured = false;
    bool fog = false;
};

// The lit shader built once per feature set, so no pixel pays for a lookup its material
// skips: a software GPU runs both sides of a branch on a uniform.
class LitPrograms {
public:
    // Null, with the compiler's log in `error`, when a variant does not build.
    static std::unique_ptr<LitPrograms> Create(std::string& error);

    ShaderProgram& For(const LitFeatures& features);
    // Sets what all variants share (the camera's and the light's uniforms) on each.
    template <class Apply>
    void ForEach(Apply apply) {
        for (const std::unique_ptr<ShaderProgram>& program : _programs) {
            if (program) {
                program->Use();
                apply(*program);
            }
        }
    }

private:
    static constexpr int kVariants = 16;
    static int Index(const LitFeatures& features);
    static bool Valid(int index);

    LitPrograms() = default;

    std::array<std::unique_ptr<ShaderProgram>, kVariants> _programs;
};

}  // namespace brickfall

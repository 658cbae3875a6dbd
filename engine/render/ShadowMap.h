#pragma once

namespace brickfall {

// The depth picture seen from the light, compared in the lit shader.
class ShadowMap {
public:
    static constexpr int kSize = 1024;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map as the target and clears it.
    void BeginPass() const;
    void BindTexture(int unit) const;

private:
    unsigned _framebuffer = 0;
    unsigned _depth = 0;
};

}  // namespace brickfall

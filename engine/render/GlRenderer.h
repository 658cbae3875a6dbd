#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/GlContext.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/GpuCache.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Renderer.h"

namespace brickfall {

class Camera;
class Light;
class LitPrograms;
class Mesh;
class ShaderProgram;
class ShadowMap;
class Texture;

// The OpenGL 3.3 core renderer. Per camera, by depth: the directional light's shadow map,
// the meshes in DrawOrder's runs (one instanced call each; opaque nearest first, then
// transparent back to front), then lines, particles and 3D text.
// It draws into the context that was current when it was made, with GL objects of its own
// for the meshes and textures it meets, and it must end before that context does.
class GlRenderer final : public Renderer {
public:
    // Needs a current OpenGL 3.3 context; null, with `error`, when the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;

    void OnRender(Engine& engine) override;
    std::string description() const override;
    Bitmap ReadPixels() override;
    void DrawOverlay(const ImmediateGeometry& geometry) override;

private:
    GlRenderer();
    void RenderCamera(Engine& engine, const Camera& camera, const Light* light);
    glm::mat4 RenderShadows(const Camera& camera, const Light& light);
    void DrawMeshes(const Camera& camera, const Light* light, const glm::mat4& lightViewProjection);
    // One instanced call for the run, with the state its first draw set.
    void DrawRun(const DrawOrder::Run& run);
    void DrawInstances(const Mesh& mesh);
    void DrawImmediate(Engine& engine, const Camera& camera);
    void DrawGeometry(const ImmediateGeometry& geometry, const glm::mat4& viewProjection);
    void BindTexture(const Texture* texture, int unit);

    // First in, last out: what follows holds GL objects of this context.
    GlContext _context;
    GpuCache _gpu;
    std::unique_ptr<LitPrograms> _lit;
    std::unique_ptr<ShaderProgram> _depth;
    std::unique_ptr<ShaderProgram> _unlit;
    std::unique_ptr<ShadowMap> _shadowMap;
    std::shared_ptr<Texture> _white;
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };

    unsigned _instanceBuffer = 0;
    std::vector<Instance> _instances;
    unsigned _immediateArray = 0;
    unsigned _immediateBuffer = 0;
    glm::ivec2 _size{1};
    std::vector<MeshDraw> _draws;
};

}  // namespace brickfall

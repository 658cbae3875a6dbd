/*
 * Draws a frame with OpenGL from the engine's lists of cameras, lights and renderers. OnRender
 * gathers the mesh draws once, then takes the cameras by ascending depth, and each reuses those
 * draws for its shadow pass and its visible pass. The per-pass lists and runs hold pointers into
 * `_draws`, so it must not change while a camera is being drawn. OnRender also records the screen
 * size that DrawOverlay and ReadPixels rely on, so those belong after it.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlShaders.h"
#include "engine/render/ImmediateRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LitPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowBox.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"

namespace brickfall {
namespace {

// Separate units let the shadow map, bound once per camera, stay in place while the colour texture
// changes from run to run.
constexpr int kColorUnit = 0;
constexpr int kShadowUnit = 1;

template <class T>
const std::vector<T*>& Drawing(Engine& engine) {
    return RenderList<T>::Of(engine).items();
}

// Only the first light in the list lights the scene; null when there is none.
const Light* FirstLight(Engine& engine) {
    const std::vector<Light*>& lights = Drawing<Light>(engine);
    return lights.empty() ? nullptr : lights.front();
}

// The depth pass records no opacity, so a transparent mesh would cast a fully solid shadow.
bool CastsShadow(const MeshDraw& draw) {
    return draw.castShadows && !draw.material->transparent();
}

// A negative determinant means the axes changed handedness: scale (-1, 1, 1) gives -1, while
// mirroring two axes gives +1 and keeps the winding.
bool Mirrors(const glm::mat4& transform) {
    return glm::determinant(glm::mat3(transform)) < 0.0f;
}

// Front faces wind counter-clockwise on screen unless the pose or the view (the camera's
// flips z) mirrors them.
void FaceFront(const MeshDraw& draw, bool viewMirrors) {
    // The two are compared, not or-ed, because a mirrored pose under a mirroring view winds
    // counter-clockwise again.
    glFrontFace(DrawOrder::Mirrored(draw) != viewMirrors ? GL_CW : GL_CCW);
}

// The divisor of 1 steps the attribute once per instance instead of once per vertex. The offset
// refers to the GL_ARRAY_BUFFER bound at the time of the call, so bind the buffer first.
void InstanceAttribute(GLuint location, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

void VertexAttribute(GLuint location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ImmediateVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GlRenderer::GlRenderer() : _context(GlContext::Current()) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->_lit = LitPrograms::Create(error);
    renderer->_depth =
        ShaderProgram::Create("depth", GlShaders::kDepthVertex, GlShaders::kDepthFragment, error);
    renderer->_unlit =
        ShaderProgram::Create("unlit", GlShaders::kUnlitVertex, GlShaders::kUnlitFragment, error);
    // Returning here destroys a half-made renderer; its buffer and array names are still 0, which
    // the glDelete calls ignore.
    if (!renderer->_lit || !renderer->_depth || !renderer->_unlit) {
        return nullptr;
    }
    renderer->_shadowMap = std::make_unique<ShadowMap>();
    renderer->_white = Texture::White();
    glGenBuffers(1, &renderer->_instanceBuffer);
    glGenVertexArrays(1, &renderer->_immediateArray);
    glGenBuffers(1, &renderer->_immediateBuffer);
    glBindVertexArray(renderer->_immediateArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->_immediateBuffer);
    // Locations 0 to 2 must match the inputs of kUnlitVertex. The vertex array remembers them
    // together with the buffer, so DrawGeometry only refills that buffer.
    VertexAttribute(0, 3, offsetof(ImmediateVertex, position));
    VertexAttribute(1, 2, offsetof(ImmediateVertex, uv));
    VertexAttribute(2, 4, offsetof(ImmediateVertex, color));
    glBindVertexArray(0);
    return renderer;
}

GlRenderer::~GlRenderer() {
    // The members holding GL objects are destroyed after this body, so the context has to be
    // current for them as well as for the deletes below.
    _context.MakeCurrent();
    glDeleteBuffers(1, &_immediateBuffer);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_immediateArray);
}

std::string GlRenderer::description() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(name ? name : "?") + ", OpenGL " + (version ? version : "?");
}

void GlRenderer::OnRender(Engine& engine) {
    _context.MakeCurrent();
    _gpu.ReleaseGone();
    _size = Screen::Of(engine).size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _size.x, _size.y);
    // Cleared before looking for cameras, so a scene without one shows black rather than an old
    // picture.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<Camera*> cameras = Drawing<Camera>(engine);
    // Sorts a copy, leaving the engine's list alone; cameras of equal depth keep their list order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    if (cameras.empty()) {
        return;
    }
    _draws.clear();
    for (const MeshRenderer* renderer : Drawing<MeshRenderer>(engine)) {
        renderer->CollectDraws(_draws);
    }
    const Light* light = FirstLight(engine);
    for (const Camera* camera : cameras) {
        RenderCamera(engine, *camera, light);
    }
}

void GlRenderer::RenderCamera(Engine& engine, const Camera& camera, const Light* light) {
    const bool shadows = light && light->shadows;
    // The shadow box is fitted to the camera, so the map is drawn anew for each one. Without
    // shadows the matrix is a mere placeholder, as no variant with SHADOWS is chosen.
    const glm::mat4 lightViewProjection = shadows ? RenderShadows(camera, *light) : glm::mat4(1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _size.x, _size.y);
    const glm::vec4 background = camera.backgroundColor();
    glClearColor(background.r, background.g, background.b, background.a);
    // Colour is cleared along with depth, so the camera with the greatest depth() decides the
    // final picture.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(camera, light, lightViewProjection);
    DrawImmediate(engine, camera);
}

glm::mat4 GlRenderer::RenderShadows(const Camera& camera, const Light& light) {
    ShadowBox box(camera, light, ShadowMap::kSize);
    // The casters go into the box before its matrix is read, and the culling further down uses
    // that finished matrix.
    for (const MeshDraw& draw : _draws) {
        if (CastsShadow(draw)) {
            box.Include(Bounds::Placed(*draw.mesh, draw.model));
        }
    }
    const glm::mat4 lightViewProjection = box.viewProjection();
    _shadowMap->BeginPass();
    // Each state is set outright, since DrawGeometry leaves culling off and blending on, and
    // DrawOverlay leaves the depth test off.
    glEnable(GL_DEPTH_TEST);
    // Meshes are closed and wound counter-clockwise seen from outside: their back faces are
    // hidden behind their front ones, and skipping them spares the software GPU their fill.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so that a surface does not
    // shadow itself; kLitVertex adds a bias of its own.
    glPolygonOffset(1.5f, 2.0f);
    _depth->Use();
    _depth->Set("uLightViewProjection", lightViewProjection);
    // What lies outside the light's box casts nothing the map keeps.
    const Frustum lightBox(lightViewProjection);
    std::vector<const MeshDraw*> casters;
    for (const MeshDraw& draw : _draws) {
        if (CastsShadow(draw) && lightBox.Sees(*draw.mesh, draw.model)) {
            casters.push_back(&draw);
        }
    }
    // The light's view only turns, so it keeps the poses' winding.
    for (const DrawOrder::Run& run : DrawOrder::ForShadows(casters)) {
        FaceFront(*run.front(), false);
        DrawRun(run);
    }
    // Left on, the offset would shift the depths of the camera's own meshes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightViewProjection;
}

void GlRenderer::DrawMeshes(const Camera& camera, const Light* light,
                            const glm::mat4& lightViewProjection) {
    // The floor keeps the reciprocal finite when fog starts and ends at one distance. Fog from 20
    // to 60 gives 1 / 40 = 0.025, so at distance 30 it is a quarter closed.
    const float fogSpan = std::max(camera.fogEnd() - camera.fogStart(), 0.0001f);
    _lit->ForEach([&](ShaderProgram& lit) {
        lit.Set("uViewProjection", camera.viewProjectionMatrix());
        lit.Set("uLightViewProjection", lightViewProjection);
        lit.Set("uTowardLight", light ? -light->transform().forward() : glm::vec3(0, 1, 0));
        // Without a light the sun is black and the ambient white, so lit materials show their
        // plain colour.
        lit.Set("uLightColor", light ? light->color * light->intensity : glm::vec3(0.0f));
        lit.Set("uAmbient", light ? light->ambientColor : glm::vec3(1.0f));
        lit.Set("uShadowStrength", light ? light->shadowStrength : 0.0f);
        lit.Set("uEye", camera.transform().position());
        lit.Set("uFogColor", camera.fogColor());
        lit.Set("uFogRange", glm::vec2(camera.fogStart(), 1.0f / fogSpan));
        lit.Set("uTexture", kColorUnit);
        lit.Set("uShadowMap", kShadowUnit);
    });
    _shadowMap->BindTexture(kShadowUnit);
    glEnable(GL_DEPTH_TEST);
    // Transparent runs write depth too, which makes their farthest-first order essential: a nearer
    // one drawn early would hide those behind it.
    glDepthMask(GL_TRUE);
    const glm::vec3 eye = camera.transform().position();
    const Frustum view(camera.viewProjectionMatrix());
    std::vector<const MeshDraw*> ordered;
    for (const MeshDraw& draw : _draws) {
        if (view.Sees(*draw.mesh, draw.model)) {
            ordered.push_back(&draw);
        }
    }
    const bool shadows = light && light->shadows;
    const bool viewMirrors = Mirrors(camera.worldToCameraMatrix());
    for (const DrawOrder::Run& run : DrawOrder::ForCamera(ordered, eye)) {
        const MeshDraw& first = *run.front();
        FaceFront(first, viewMirrors);
        const Material& material = *first.material;
        material.transparent() ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // See-through meshes show their far side too.
        material.transparent() ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // `shadows` repeats the condition under which RenderCamera drew the map, so a variant that
        // samples it is chosen only when this camera's map is fresh.
        ShaderProgram& lit = _lit->For({.lit = material.lit(),
                                        .shadows = shadows && first.receiveShadows,
                                        .textured = material.mainTexture() != nullptr,
                                        .fog = camera.fog()});
        lit.Use();
        lit.Set("uTextureOffset", material.mainTextureOffset());
        lit.Set("uTextureScale", material.mainTextureScale());
        BindTexture(material.mainTexture().get(), kColorUnit);
        DrawRun(run);
    }
}

// The run must not be empty, as its first draw supplies the mesh. Instances keep the run's order,
// which blending depends on, and `_instances` is reused to save allocations.
void GlRenderer::DrawRun(const DrawOrder::Run& run) {
    _instances.clear();
    for (const MeshDraw* draw : run) {
        _instances.push_back({draw->model, draw->material->color()});
    }
    DrawInstances(*run.front()->mesh);
}

void GlRenderer::DrawInstances(const Mesh& mesh) {
    // Bound first, because the attribute calls below are recorded in whichever vertex array is
    // bound.
    glBindVertexArray(_gpu.VertexArray(mesh));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                 _instances.data(), GL_STREAM_DRAW);
    // A mat4 input takes four consecutive locations, one per column: column 2 goes to location 6
    // at byte 32 of the instance. The colour follows at 8, matching aModel and aTint in the
    // shaders.
    for (GLuint column = 0; column < 4; ++column) {
        InstanceAttribute(4 + column, sizeof(Instance),
                          offsetof(Instance, model) + column * sizeof(glm::vec4));
    }
    InstanceAttribute(8, sizeof(Instance), offsetof(Instance, color));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles().size()),
                            GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(_instances.size()));
}

void GlRenderer::DrawImmediate(Engine& engine, const Camera& camera) {
    glEnable(GL_DEPTH_TEST);
    // Meshes can hide this geometry, but it writes no depth, so overlapping see-through pieces do
    // not cut each other out.
    glDepthMask(GL_FALSE);
    for (const ImmediateRenderer* renderer : Drawing<ImmediateRenderer>(engine)) {
        ImmediateGeometry geometry;
        renderer->BuildGeometry(camera, geometry);
        DrawGeometry(geometry, camera.viewProjectionMatrix());
    }
    // glClear obeys the depth mask, so leaving it off would stop the next camera from clearing
    // depth.
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawOverlay(const ImmediateGeometry& geometry) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _size.x, _size.y);
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel, with the origin at the bottom left and y up: on a 1280 by 720 screen
    // (1280, 720) is the top right corner.
    DrawGeometry(geometry, glm::ortho(0.0f, static_cast<float>(_size.x), 0.0f,
                                      static_cast<float>(_size.y), -1.0f, 1.0f));
}

void GlRenderer::DrawGeometry(const ImmediateGeometry& geometry, const glm::mat4& viewProjection) {
    // Blended by its alpha, see-through geometry would only cost a software GPU its fill.
    if (geometry.Invisible()) {
        return;
    }
    // Quads, lines and text face whichever way their builders laid them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _unlit->Use();
    _unlit->Set("uViewProjection", viewProjection);
    _unlit->Set("uTexture", kColorUnit);
    _unlit->Set("uTextureOffset", geometry.textureOffset);
    _unlit->Set("uAlphaTexture", geometry.alphaTexture ? 1 : 0);
    _unlit->Set("uTextured", geometry.texture ? 1 : 0);
    BindTexture(geometry.texture.get(), kColorUnit);
    glBindVertexArray(_immediateArray);
    glBindBuffer(GL_ARRAY_BUFFER, _immediateBuffer);
    glBufferData(GL_ARRAY_BUFFER, geometry.vertices.size() * sizeof(ImmediateVertex),
                 geometry.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(geometry.vertices.size()));
}

void GlRenderer::BindTexture(const Texture* texture, int unit) {
    // White stands in for a missing texture because multiplying by it changes nothing.
    const Texture& bound = texture ? *texture : *_white;
    // Uploading binds to the active unit, so pick the unit first.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _gpu.TextureName(bound));
}

Bitmap GlRenderer::ReadPixels() {
    _context.MakeCurrent();
    Bitmap bitmap(_size.x, _size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The picture is read from the back buffer, so call this before the buffers are swapped;
    // afterwards its contents are undefined.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.data());
    // OpenGL hands over the bottom row first.
    bitmap.FlipRows();
    // The screen is opaque; the alpha that blending left behind (under a translucent veil,
    // say) would make a saved or re-shown picture see-through.
    const std::size_t bytes = static_cast<std::size_t>(_size.x) * _size.y * 4;
    // Alpha is every fourth byte: in a 2 by 1 picture of 8 bytes this sets bytes 3 and 7.
    for (std::size_t alpha = 3; alpha < bytes; alpha += 4) {
        bitmap.data()[alpha] = 255;
    }
    return bitmap;
}

}  // namespace brickfall

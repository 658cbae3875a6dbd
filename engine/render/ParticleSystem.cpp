/*
 * Emits particles, moves them and turns them into quads facing the camera. Update first ages the
 * living ones, then, while playing, feeds EmitDue the stretch of play time that passed, which
 * calls Emit for bursts and the steady rate. Play, Stop and Clear go through ForEachSystem to
 * reach child systems; particles outlive playing, since Update simulates before it checks
 * _playing. BuildGeometry only reads the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace brickfall {
namespace {

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

}  // namespace

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) {
        apply(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // A system already playing is left alone, so a repeated Play does not restart its bursts.
        if (!system._playing) {
            system._playing = true;
            system._playTime = 0.0f;
            system._emissionDebt = 0.0f;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& system) {
        system._playing = false;
        if (clear) {
            system._particles.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Start() {
    _started = true;
    if (_settings.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnEnable() {
    ImmediateRenderer::OnEnable();
    // Switched on again: plays afresh, so an effect that is shown by activating it bursts
    // every time.
    if (_started && _settings.playOnAwake) {
        // Play ignores a running system, so the flag is dropped first to make it rewind to time 0.
        _playing = false;
        Play(false);
    }
}

glm::vec3 ParticleSystem::RandomDirection() {
    Random& random = engine().random();
    const float cosMax = std::cos(glm::radians(std::clamp(_settings.coneAngle, 0.0f, 180.0f)));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap. At
    // 180 degrees cosMax is -1, the whole sphere; at 0 it is 1, straight along local z.
    const float cosTheta = random.Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const glm::vec3 local(std::cos(phi) * sinTheta, std::sin(phi) * sinTheta, cosTheta);
    return transform().TransformDirection(local);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    for (int index = 0; index < count && particleCount() < _settings.maxParticles; ++index) {
        _particles.push_back({origin, RandomDirection() * _settings.startSpeed, 0.0f,
                              _settings.startLifetime, _settings.startSize, _settings.startColor});
    }
}

void ParticleSystem::EmitDue(float from, float to) {
    for (const Burst& burst : _settings.bursts) {
        // Half-open, so a burst on the border of two stretches fires once.
        if (burst.time >= from && burst.time < to) {
            Emit(burst.count);
        }
    }
    // Carries the fraction between frames: rate 10 over 0.25 s owes 2.5, emits 2 and keeps 0.5;
    // the next 0.25 s makes 3. What maxParticles holds back is not owed later.
    _emissionDebt += (to - from) * _settings.rateOverTime;
    const int whole = static_cast<int>(_emissionDebt);
    _emissionDebt -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Simulate(float deltaTime) {
    const glm::vec3 gravity = kGravity * _settings.gravityModifier;
    for (Particle& particle : _particles) {
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
        particle.age += deltaTime;
    }
    std::erase_if(_particles,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Update() {
    const float deltaTime = engine().time().deltaTime();
    Simulate(deltaTime);
    if (!_playing) {
        return;
    }
    float from = _playTime;
    float to = _playTime + deltaTime;
    // Splits a frame that crosses the loop's end. With duration 1, play time 0.9 and a 0.3 s
    // frame, it emits for 0.9 to 1, then 0 to 0.2. The check for a positive duration keeps this
    // from running for ever.
    while (to >= _settings.duration && _settings.looping && _settings.duration > 0.0f) {
        EmitDue(from, _settings.duration);
        from = 0.0f;
        to -= _settings.duration;
    }
    EmitDue(from, std::min(to, _settings.duration));
    _playTime = to;
    if (!_settings.looping && _playTime >= _settings.duration) {
        _playing = false;
    }
}

void ParticleSystem::BuildGeometry(const Camera& camera, ImmediateGeometry& geometry) const {
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    for (const Particle& particle : _particles) {
        glm::vec4 color = particle.color;
        if (_settings.colorOverLifetime) {
            color *= _settings.colorOverLifetime->Evaluate(particle.age / particle.lifetime);
        }
        const glm::vec3 r = right * (particle.size * 0.5f);
        const glm::vec3 u = up * (particle.size * 0.5f);
        const glm::vec3 corners[4] = {particle.position - r - u, particle.position + r - u,
                                      particle.position + r + u, particle.position - r + u};
        geometry.AddQuad(corners, {0, 0}, {1, 1}, color);
    }
}

}  // namespace brickfall

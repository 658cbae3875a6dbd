#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Gradient.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/render/ImmediateRenderer.h"

namespace brickfall {

// Camera-facing particles simulated in world space: continuous emission and timed bursts,
// shot from the object's position into a cone around its forward axis.
class ParticleSystem final : public ImmediateRenderer {
public:
    struct Burst {
        float time = 0.0f;
        int count = 1;

        static void Describe(TypeBuilder<Burst>& type) {
            type.Field("time", &Burst::time).Field("count", &Burst::count);
        }
    };
    struct Settings {
        float duration = 1.0f;
        bool looping = true;
        bool playOnAwake = true;
        float startLifetime = 1.0f;
        float startSpeed = 5.0f;
        float startSize = 0.2f;
        glm::vec4 startColor{1.0f};
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
        // Half-angle of the emission cone, degrees; 180 shoots in every direction.
        float coneAngle = 25.0f;
        // Multiplies the start colour over each particle's life.
        std::optional<Gradient> colorOverLifetime;

        static void Describe(TypeBuilder<Settings>& type) {
            type.Field("duration", &Settings::duration)
                .Field("looping", &Settings::looping)
                .Field("playOnAwake", &Settings::playOnAwake)
                .Field("startLifetime", &Settings::startLifetime)
                .Field("startSpeed", &Settings::startSpeed)
                .Field("startSize", &Settings::startSize)
                .Field("startColor", &Settings::startColor)
                .Field("gravityModifier", &Settings::gravityModifier)
                .Field("maxParticles", &Settings::maxParticles)
                .Field("rateOverTime", &Settings::rateOverTime)
                .Field("bursts", &Settings::bursts)
                .Field("coneAngle", &Settings::coneAngle);
        }
    };

    Settings& settings() { return _settings; }
    const Settings& settings() const { return _settings; }

    // Play and Stop reach the particle systems below this object too, unless told not to.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    void BuildGeometry(const Camera& camera, ImmediateGeometry& geometry) const override;

    static void Describe(TypeBuilder<ParticleSystem>& type) {
        type.Field("settings", &ParticleSystem::_settings);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        glm::vec4 color;
    };

    template <class F>
    void ForEachSystem(bool withChildren, F&& apply);
    void EmitDue(float from, float to);
    void Simulate(float deltaTime);
    glm::vec3 RandomDirection();

    Settings _settings;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _playTime = 0.0f;
    float _emissionDebt = 0.0f;
    bool _started = false;
};

}  // namespace brickfall

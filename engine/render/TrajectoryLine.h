#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Gradient.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace brickfall {

// Predicts a ballistic flight and draws it through the LineRenderer on the same object
// (added when missing). A drawn path stays visible for a while of real time, so a caller
// that redraws it every physics step keeps it on screen, and it vanishes once they stop.
class TrajectoryLine : public Behaviour {
public:
    static constexpr int kSegments = 32;

    // Points from `start`, `seconds` of flight apart by equal time steps, under gravity and a
    // linear drag (velocity loses drag x velocity per second).
    static std::vector<glm::vec3> Predict(const glm::vec3& start, const glm::vec3& velocity,
                                          const glm::vec3& gravity, float drag, float seconds,
                                          int segments = kSegments);

    // Draws the predicted path; a given gradient replaces the line's own colours.
    void PredictAndDraw(const glm::vec3& start, const glm::vec3& velocity, const glm::vec3& gravity,
                        float drag, const Gradient* gradient = nullptr);
    void SetTextureOffset(glm::vec2 offset);

    float lineWidth() const { return _lineWidth; }
    void SetLineWidth(float width);
    // How much of the flight the line shows, in seconds of flight.
    float drawDistance() const { return _drawDistance; }
    void SetDrawDistance(float seconds) { _drawDistance = seconds; }
    // Real seconds a drawn path stays visible after its last draw.
    float visibleDuration() const { return _visibleDuration; }
    void SetVisibleDuration(float seconds) { _visibleDuration = seconds; }
    bool isVisible() const;
    const Gradient& colorGradient() const { return _colorGradient; }
    LineRenderer* line() const { return _line.Get(); }

    static void Describe(TypeBuilder<TrajectoryLine>& type) {
        type.Field("lineWidth", &TrajectoryLine::_lineWidth)
            .Field("drawDistance", &TrajectoryLine::_drawDistance)
            .Field("colorGradient", &TrajectoryLine::_colorGradient);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    float _lineWidth = 0.15f;
    float _drawDistance = 1.0f;
    float _visibleDuration = 0.0f;
    Gradient _colorGradient;
    Ref<LineRenderer> _line;
    std::optional<double> _drawnAt;
};

}  // namespace brickfall

/*
 * Computes points along a flight from a closed formula and shows them through a LineRenderer.
 * Awake finds or adds that line and hides it; PredictAndDraw fills and shows it and notes the
 * time; Update hides it once the visible duration has passed since that time.
 */
#include "engine/render/TrajectoryLine.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"

namespace brickfall {
namespace {

// Frame times are summed in doubles from floats; a hair of slack keeps a path drawn in the
// previous frame on screen when the durations match exactly.
constexpr double kVisibleSlack = 1e-5;

glm::vec3 PositionAt(const glm::vec3& start, const glm::vec3& velocity, const glm::vec3& gravity,
                     float drag, float t) {
    // The formula below divides by drag, so zero, and a negative value too, means flight without
    // drag.
    if (drag <= 0.0f) {
        return start + velocity * t + 0.5f * gravity * t * t;
    }
    // dv/dt = g - k v: the velocity settles towards g / k.
    const glm::vec3 terminal = gravity / drag;
    // The excess over terminal velocity decays exponentially. From rest with gravity -10 and drag
    // 1, one second gives -10 + 10 * 0.632 = -3.68, against -5 without drag.
    return start + terminal * t + (velocity - terminal) * ((1.0f - std::exp(-drag * t)) / drag);
}

}  // namespace

std::vector<glm::vec3> TrajectoryLine::Predict(const glm::vec3& start, const glm::vec3& velocity,
                                               const glm::vec3& gravity, float drag, float seconds,
                                               int segments) {
    std::vector<glm::vec3> points;
    // No segments gives no points, and the division below never meets zero.
    if (segments < 1) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int index = 0; index <= segments; ++index) {
        // Each time comes from the index, so rounding errors do not add up along the path.
        const float t = seconds * static_cast<float>(index) / static_cast<float>(segments);
        points.push_back(PositionAt(start, velocity, gravity, drag, t));
    }
    return points;
}

void TrajectoryLine::Awake() {
    LineRenderer* line = GetComponent<LineRenderer>();
    if (!line) {
        line = gameObject().AddComponent<LineRenderer>();
    }
    line->SetUseWorldSpace(true);
    line->SetColorGradient(_colorGradient);
    line->SetEnabled(false);
    _line = Ref<LineRenderer>(line);
    // Must follow the assignment of _line, through which it reaches the renderer.
    SetLineWidth(_lineWidth);
}

void TrajectoryLine::SetLineWidth(float width) {
    _lineWidth = width;
    if (LineRenderer* line = _line.Get()) {
        line->SetWidth(width, width);
    }
}

void TrajectoryLine::PredictAndDraw(const glm::vec3& start, const glm::vec3& velocity,
                                    const glm::vec3& gravity, float drag,
                                    const Gradient* gradient) {
    LineRenderer* line = _line.Get();
    if (!line) {
        return;
    }
    line->SetPositions(Predict(start, velocity, gravity, drag, _drawDistance));
    line->SetColorGradient(gradient ? *gradient : _colorGradient);
    line->SetEnabled(true);
    _drawnAt = engine().time().unscaledTime();
}

void TrajectoryLine::SetTextureOffset(glm::vec2 offset) {
    if (LineRenderer* line = _line.Get()) {
        line->material().SetMainTextureOffset(offset);
    }
}

bool TrajectoryLine::isVisible() const {
    const LineRenderer* line = _line.Get();
    return line && line->enabled();
}

void TrajectoryLine::Update() {
    if (!_drawnAt) {
        return;
    }
    const double now = engine().time().unscaledTime();
    // Drawn at 10.0 with a duration of 0.5, the path hides in the first Update after 10.50001.
    // Clearing the time makes this happen once per draw.
    if (now > *_drawnAt + _visibleDuration + kVisibleSlack) {
        _drawnAt.reset();
        if (LineRenderer* line = _line.Get()) {
            line->SetEnabled(false);
        }
    }
}

}  // namespace brickfall

/*
 * Builds each shape from triangles in a unit square and writes them as immediate geometry.
 * Populate makes a ShapeWriter for the current screen rectangle, rotation and colour, then picks
 * the shape: outlines go through Fan or Band, the others are put together from quads and
 * triangles. Every corner ends in Place, the one spot where unit coordinates become screen
 * positions, so shapes need no knowledge of size or rotation.
 */
#include "presentation/ui/UiShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace brickfall {
namespace {

constexpr int kRoundSteps = 40;

// Points in the unit square (0..1 on both axes), turned about its centre.
using Outline = std::vector<glm::vec2>;

glm::vec2 OnCircle(float turn, float radius) {
    const float angle = turn * glm::two_pi<float>();
    return glm::vec2(0.5f) + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

// The first point is not repeated at the end; Fan and Band close the loop themselves.
Outline Circle(float radius) {
    Outline points;
    for (int step = 0; step < kRoundSteps; ++step) {
        points.push_back(OnCircle(static_cast<float>(step) / kRoundSteps, radius));
    }
    return points;
}

Outline StarOutline() {
    Outline points;
    // Even points are tips at radius 0.5, odd ones notches at 0.2. Starting at a quarter turn puts
    // the first tip at the top, and each step of a tenth of a turn is 36 degrees.
    for (int tip = 0; tip < 10; ++tip) {
        const float radius = tip % 2 == 0 ? 0.5f : 0.2f;
        points.push_back(OnCircle(0.25f + static_cast<float>(tip) / 10.0f, radius));
    }
    return points;
}

class ShapeWriter {
public:
    ShapeWriter(ImmediateGeometry& geometry, const Rect& area, float degrees, glm::vec4 color)
        : _geometry(geometry), _area(area), _color(color) {
        const float radians = glm::radians(degrees);
        _cos = std::cos(radians);
        _sin = std::sin(radians);
    }

    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // The geometry is fed quads, so the last corner is doubled and the quad's second half has
        // no area.
        const glm::vec3 corners[4] = {Place(a), Place(b), Place(c), Place(c)};
        _geometry.AddQuad(corners, {0, 0}, {1, 1}, _color);
    }
    void Quad(glm::vec2 low, glm::vec2 high) {
        Triangle(low, {high.x, low.y}, high);
        Triangle(low, high, {low.x, high.y});
    }
    // Convex or star-shaped around `centre`.
    void Fan(const Outline& points, glm::vec2 centre) {
        for (std::size_t index = 0; index < points.size(); ++index) {
            // The modulo joins the last point back to the first.
            Triangle(centre, points[index], points[(index + 1) % points.size()]);
        }
    }
    // Both outlines need the same number of points, because the inner one is indexed by the outer
    // one's positions. Each step fills the gap between them with two triangles.
    void Band(const Outline& outer, const Outline& inner) {
        for (std::size_t index = 0; index < outer.size(); ++index) {
            const std::size_t next = (index + 1) % outer.size();
            Triangle(outer[index], outer[next], inner[next]);
            Triangle(outer[index], inner[next], inner[index]);
        }
    }

private:
    glm::vec3 Place(glm::vec2 unit) const {
        // Scaled to pixels before turning, so a shape in a rectangle that is not square rotates
        // without skewing. A turned shape may reach outside its rectangle.
        const glm::vec2 centred = (unit - 0.5f) * _area.size();
        const glm::vec2 turned(centred.x * _cos - centred.y * _sin,
                               centred.x * _sin + centred.y * _cos);
        return {_area.center() + turned, 0.0f};
    }

    ImmediateGeometry& _geometry;
    Rect _area;
    glm::vec4 _color;
    float _cos = 1.0f;
    float _sin = 0.0f;
};

// A base band with three spikes; the outer two lean outwards, their tips beyond the band's sides.
void Crown(ShapeWriter& writer) {
    writer.Quad({0.1f, 0.1f}, {0.9f, 0.45f});
    writer.Triangle({0.1f, 0.45f}, {0.36f, 0.45f}, {0.05f, 0.9f});
    writer.Triangle({0.32f, 0.45f}, {0.68f, 0.45f}, {0.5f, 0.95f});
    writer.Triangle({0.64f, 0.45f}, {0.9f, 0.45f}, {0.95f, 0.9f});
}

void Arrow(ShapeWriter& writer) {
    writer.Triangle({0.05f, 0.1f}, {0.95f, 0.1f}, {0.5f, 0.95f});
}

// A panel whose corners are rounded by a fifth of its shorter side.
void Rounded(ShapeWriter& writer, glm::vec2 size) {
    const float radius = 0.2f * std::min(size.x, size.y);
    // The same pixel radius is a different fraction on each axis: a 200x100 panel has radius 20,
    // so r is (0.1, 0.2) and the corners stay circular. An empty rectangle would divide by zero,
    // so it gets no rounding.
    const glm::vec2 r = size.x > 0.0f && size.y > 0.0f ? radius / size : glm::vec2(0.0f);
    // A full-height middle and two shorter side strips leave just the four corner squares for the
    // arcs.
    writer.Quad({r.x, 0.0f}, {1.0f - r.x, 1.0f});
    writer.Quad({0.0f, r.y}, {r.x, 1.0f - r.y});
    writer.Quad({1.0f - r.x, r.y}, {1.0f, 1.0f - r.y});
    const std::array<glm::vec2, 4> centres = {
        glm::vec2(r.x, r.y), {1.0f - r.x, r.y}, {1.0f - r.x, 1.0f - r.y}, {r.x, 1.0f - r.y}};
    constexpr int kCornerSteps = 8;
    for (std::size_t corner = 0; corner < centres.size(); ++corner) {
        for (int step = 0; step < kCornerSteps; ++step) {
            const auto arc = [&](int at) {
                const float angle =
                    (static_cast<float>(corner) + 2.0f + static_cast<float>(at) / kCornerSteps) *
                    glm::half_pi<float>();
                return centres[corner] + r * glm::vec2(std::cos(angle), std::sin(angle));
            };
            writer.Triangle(centres[corner], arc(step), arc(step + 1));
        }
    }
}

// A fist with the index finger pointing up, as a tutorial's pressing hand.
void Hand(ShapeWriter& writer) {
    writer.Quad({0.38f, 0.45f}, {0.58f, 0.98f});
    writer.Quad({0.2f, 0.05f}, {0.85f, 0.55f});
    writer.Quad({0.58f, 0.4f}, {0.72f, 0.62f});
    writer.Quad({0.72f, 0.38f}, {0.86f, 0.58f});
    writer.Quad({0.08f, 0.25f}, {0.22f, 0.5f});
}

}  // namespace

void UiShape::Populate(ImmediateGeometry& geometry) const {
    const Rect area = ScreenRect();
    ShapeWriter writer(geometry, area, _rotation, drawnColor());
    switch (_shape) {
        case UiShapeKind::Disc:
            writer.Fan(Circle(0.5f), glm::vec2(0.5f));
            break;
        case UiShapeKind::Ring:
            writer.Band(Circle(0.5f), Circle(0.38f));
            break;
        case UiShapeKind::Star:
            writer.Fan(StarOutline(), glm::vec2(0.5f));
            break;
        case UiShapeKind::Crown:
            Crown(writer);
            break;
        case UiShapeKind::Arrow:
            Arrow(writer);
            break;
        case UiShapeKind::Rounded:
            Rounded(writer, area.size());
            break;
        case UiShapeKind::Hand:
            Hand(writer);
            break;
    }
}

}  // namespace brickfall

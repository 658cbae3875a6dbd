#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ImmediateGeometry.h"
#include "engine/ui/Rect.h"

namespace brickfall {

class Canvas;
class RectTransform;

// A visible UI element drawn in its RectTransform's rectangle.
class Graphic : public Behaviour {
public:
    glm::vec4 color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    // Set by buttons to show their state; multiplies the colour.
    glm::vec4 tint() const { return _tint; }
    void SetTint(const glm::vec4& tint) { _tint = tint; }
    // Whether the pointer can hit it.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    Rect ScreenRect() const;
    // Adds this element's triangles, in screen pixels.
    virtual void Populate(ImmediateGeometry& geometry) const;

    // Shared by every graphic's description.
    template <class T>
    static void Describe(TypeBuilder<T>& type) {
        type.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
    }

protected:
    glm::vec4 drawnColor() const { return _color * _tint; }
    static void AddRect(ImmediateGeometry& geometry, const Rect& rect, glm::vec2 uvMin,
                        glm::vec2 uvMax, const glm::vec4& color);

private:
    glm::vec4 _color{1.0f};
    glm::vec4 _tint{1.0f};
    bool _raycastTarget = true;
};

}  // namespace brickfall

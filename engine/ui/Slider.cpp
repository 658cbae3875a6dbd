/*
 * Keeps a slider's value within its bounds and mirrors it in the anchors of the fill and handle.
 * Pointer positions become a fraction of the slider's width, then a value that goes through
 * SetValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace brickfall {

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValue(_value);
}

void Slider::SetValue(float value) {
    // std::clamp needs the lower bound first, and the range may run backwards.
    value = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (wholeNumbers) {
        value = std::round(value);
    }
    const bool changed = value != _value;
    _value = value;
    UpdateVisuals();
    // Listeners run after the value and visuals are updated, and setting the same value again
    // doesn't call them.
    if (changed) {
        _onValueChanged.Invoke(_value);
    }
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    return _max == _min ? 0.0f : (_value - _min) / (_max - _min);
}

void Slider::SetNormalizedValue(float normalized) {
    // A backwards range works too: from 10 to 0, a fraction of 0.25 gives 7.5.
    SetValue(_min + (_max - _min) * normalized);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // Designer data can hold a value outside the bounds, as it doesn't pass through SetValue.
    const float normalized = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = _fill.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = normalized;
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->anchorMin.x = normalized;
        handle->anchorMax.x = normalized;
    }
}

void Slider::OnPointerDown(glm::vec2 position) {
    Selectable::OnPointerDown(position);
    OnPointerDrag(position);
}

void Slider::OnPointerDrag(glm::vec2 position) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!interactable() || !area) {
        return;
    }
    const Rect rect = area->ScreenRect();
    if (rect.size().x > 0.0f) {
        SetNormalizedValue(std::clamp((position.x - rect.min.x) / rect.size().x, 0.0f, 1.0f));
    }
}

}  // namespace brickfall

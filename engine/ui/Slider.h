/*
 * Declares a pressable control whose bounds, value and visuals come from designer data or from
 * code. Loading writes the fields directly, without clamping or events, and Awake then brings the
 * visuals in line.
 */
#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace brickfall {

// A value between two bounds shown by a fill growing left to right and a handle at its
// end; dragging along it sets the value when interactable.
class Slider final : public Selectable {
public:
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Clamps the current value to the new bounds, so this can call the listeners.
    void SetRange(float min, float max);
    float value() const { return _value; }
    void SetValue(float value);
    // Runs from 0 at minValue to 1 at maxValue, and is 0 when they are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    // Applied at the next SetValue; switching it on leaves the current value as it is.
    bool wholeNumbers = false;

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    UiEvent<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(glm::vec2 position) override;
    void OnPointerDrag(glm::vec2 position) override;

    static void Describe(TypeBuilder<Slider>& type) {
        Selectable::Describe(type);
        type.Field("minValue", &Slider::_min)
            .Field("maxValue", &Slider::_max)
            .Field("value", &Slider::_value)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("fillRect", &Slider::_fill)
            .Field("handleRect", &Slider::_handle);
    }

protected:
    void Awake() override {
        // The base shows the state tint, which this override would otherwise lose.
        Selectable::Awake();
        UpdateVisuals();
    }

private:
    void UpdateVisuals();

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
    UiEvent<float> _onValueChanged;
};

}  // namespace brickfall

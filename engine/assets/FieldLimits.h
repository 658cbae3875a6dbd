#pragma once

#include <limits>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/assets/ReadContext.h"

namespace brickfall {

// The values a number field (each axis of a vector field) may take, so data the game can't
// use (a negative mass, a zero-size collider, two billion pieces) fails where it is read.
struct FieldLimits {
    double least = std::numeric_limits<double>::lowest();
    double most = std::numeric_limits<double>::max();
    // The lower end itself is refused: sizes and masses must be above 0.
    bool aboveLeast = false;

    static constexpr FieldLimits Positive() {
        return {0.0, std::numeric_limits<double>::max(), true};
    }
    static constexpr FieldLimits AtLeast(double least) {
        return {least, std::numeric_limits<double>::max(), false};
    }
    static constexpr FieldLimits Between(double least, double most) { return {least, most, false}; }

    template <class V>
    static constexpr bool Applies =
        std::is_arithmetic_v<V> || std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3>;

    template <class V>
    void Check(const V& value, ReadContext& context) const {
        if constexpr (std::is_arithmetic_v<V>) {
            CheckNumber(static_cast<double>(value), context);
        } else {
            for (int axis = 0; axis < V::length(); ++axis) {
                CheckNumber(static_cast<double>(value[axis]), context);
            }
        }
    }

private:
    void CheckNumber(double value, ReadContext& context) const {
        const bool low = aboveLeast ? value <= least : value < least;
        if (low || value > most) {
            context.Fail("must be " + Range() + ", got " + Text(value));
        }
    }
    std::string Range() const {
        const std::string lower = (aboveLeast ? "above " : "at least ") + Text(least);
        return most == std::numeric_limits<double>::max() ? lower
                                                          : lower + " and at most " + Text(most);
    }
    static std::string Text(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
};

}  // namespace brickfall

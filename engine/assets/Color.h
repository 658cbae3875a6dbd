#pragma once

namespace brickfall {

// A linear RGBA colour, each channel 0..1. Fields without a designer value are all zeros.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace brickfall

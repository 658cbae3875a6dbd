#pragma once

#include <stdexcept>
#include <string>

namespace brickfall {

// A fault in designer data, already worded for the log: file, object path, field, problem.
// Thrown inside the loader only; the public entry points catch it and log it once.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace brickfall

#pragma once

#include <optional>
#include <string>

namespace brickfall {

// Sets (or, given nullopt, unsets) an environment variable and restores it when it dies.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string _name;
    std::optional<std::string> _previous;
};

}  // namespace brickfall

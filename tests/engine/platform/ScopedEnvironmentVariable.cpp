/*
 * Reads and writes the process environment, with nullopt standing for an unset variable, which is
 * distinct from one set to empty text.
 */
#include "tests/engine/platform/ScopedEnvironmentVariable.h"

#include <stdlib.h>

namespace brickfall {
namespace {

std::optional<std::string> Get(const std::string& name) {
    const char* value = ::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

}  // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name,
                                                     const std::optional<std::string>& value)
    : _name(std::move(name)), _previous(Get(_name)) {
    Put(_name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    Put(_name, _previous);
}

}  // namespace brickfall

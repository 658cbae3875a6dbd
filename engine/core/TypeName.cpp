/*
 * Demangles a type's runtime name into readable text and trims it for the short form.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace brickfall {

std::string TypeName::Full(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string TypeName::Short(const std::type_info& type) {
    const std::string full = Full(type);
    // Cutting at '<' first keeps a "::" inside the arguments from ending the namespace search:
    // a::List<b::Item> becomes List<b::Item>.
    const std::string::size_type templateStart = full.find('<');
    const std::string head = full.substr(0, templateStart);
    const std::string::size_type lastColon = head.rfind("::");
    const std::string shortHead =
        lastColon == std::string::npos ? head : head.substr(lastColon + 2);
    return templateStart == std::string::npos ? shortHead : shortHead + full.substr(templateStart);
}

}  // namespace brickfall

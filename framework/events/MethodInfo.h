#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/events/MethodTraits.h"

namespace brickfall {

// What log lines and listener listings say about a listener method: its name, the class that
// declares it and the type it takes. There is one per method, so its address tells methods
// apart without comparing member pointers of different types.
struct MethodInfo {
    std::string_view name;
    const std::type_info* declaringClass;
    const std::type_info* parameter;

    // "void OnPing(const brickfall::PingEvent&)".
    std::string Signature() const;

    template <auto Method>
    static const MethodInfo& Of();
};

// The method's own name, read from the compiler's text for this function
// ("... [with auto Method = &brickfall::Door::OnOpen; ...]" or "... [Method = &...]"),
// so no caller has to spell it a second time.
template <auto Method>
constexpr std::string_view MethodNameOf() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "Method = ";
    constexpr std::size_t start = pretty.find(marker) + marker.size();
    constexpr std::string_view qualified =
        pretty.substr(start, pretty.find_first_of(";]", start) - start);
    constexpr std::string_view name = qualified.substr(qualified.rfind("::") + 2);
    static_assert(!name.empty(), "can't read the listener method's name");
    return name;
}

template <auto Method>
const MethodInfo& MethodInfo::Of() {
    using Traits = MethodTraits<decltype(Method)>;
    static const MethodInfo info{MethodNameOf<Method>(), &typeid(typename Traits::Class),
                                 &typeid(typename Traits::Parameter)};
    return info;
}

}  // namespace brickfall

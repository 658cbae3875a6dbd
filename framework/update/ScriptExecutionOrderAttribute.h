#pragma once

#include <cstdint>

namespace brickfall {

// The update-system bucket that a BaseComponent class gives all of its instances. A class
// states it by overriding BaseComponent::ScriptExecutionOrder():
//   std::optional<ScriptExecutionOrderAttribute> ScriptExecutionOrder() const override {
//       return ScriptExecutionOrderAttribute(200);
//   }
// Subclasses inherit it, and the override nearest the concrete class wins.
class ScriptExecutionOrderAttribute {
public:
    constexpr explicit ScriptExecutionOrderAttribute(std::uint8_t order) : _order(order) {}

    constexpr std::uint8_t GetOrder() const { return _order; }

private:
    std::uint8_t _order;
};

}  // namespace brickfall

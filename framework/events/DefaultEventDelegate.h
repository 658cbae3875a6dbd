#pragma once

#include "framework/events/BoundMethod.h"
#include "framework/events/RaisedEvent.h"

namespace brickfall {

// A dispatcher listener for every event, whatever its type: a method of an engine object
// taking const RaisedEvent&.
//   dispatcher.AddDefaultListener(DefaultEventDelegate::Of<&Recorder::OnAnyEvent>(*this));
class DefaultEventDelegate {
public:
    template <auto Method, class Target>
    static DefaultEventDelegate Of(Target& target) {
        return DefaultEventDelegate(BoundMethod::Of<Method, RaisedEvent>(target));
    }

    const BoundMethod& bound() const { return _bound; }
    friend bool operator==(const DefaultEventDelegate&, const DefaultEventDelegate&) = default;

private:
    explicit DefaultEventDelegate(BoundMethod bound) : _bound(bound) {}

    BoundMethod _bound;
};

}  // namespace brickfall

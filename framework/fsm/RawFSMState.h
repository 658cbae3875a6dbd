#pragma once

#include <map>
#include <optional>
#include <string>

namespace brickfall {

// Base of the plain state machine's states; transitions are registered in code with On().
class RawFSMState {
public:
    RawFSMState() = default;
    virtual ~RawFSMState() = default;
    RawFSMState(const RawFSMState&) = delete;
    RawFSMState& operator=(const RawFSMState&) = delete;

    virtual void OnEnter() {}
    // An event to trigger, or none to stay.
    virtual std::optional<std::string> OnUpdate() { return std::nullopt; }
    virtual void OnExit() {}

    // The first registration of an event wins. Returns this state so calls chain.
    RawFSMState& On(const std::string& fsmEvent, RawFSMState& state);
    RawFSMState* GetTransitionState(const std::optional<std::string>& fsmEvent) const;

private:
    std::map<std::string, RawFSMState*> _transitions;
};

}  // namespace brickfall

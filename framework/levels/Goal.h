#pragma once

#include "framework/levels/GoalStatus.h"

namespace brickfall::levels {

// What a level asks of the player, as a shared settings object: a game derives its goals
// from this and its levels keep one. The loaders never look at it.
class Goal {
public:
    virtual ~Goal() = default;

    GoalStatus Status() const { return _status; }
    void SetStatus(GoalStatus status) { _status = status; }

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void UpdateStatus() = 0;

private:
    GoalStatus _status = GoalStatus::Playing;
};

}  // namespace brickfall::levels

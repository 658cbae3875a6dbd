#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/update/BaseComponent.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {

// An update-system component with all three calls on, writing "label:Pass" for each call it
// gets and running an action in any pass ("Fixed", "Update", "Late").
class Recorder : public BaseComponent {
public:
    Recorder(Journal& journal, std::string label, std::uint8_t order = 0)
        : _journal(journal), _label(std::move(label)) {
        updateable = fixedUpdateable = lateUpdateable = true;
        SetExecutionOrder(order);
    }

    std::map<std::string, std::function<void(Recorder&)>> on;
    float lastDeltaTime = -1.0f;

    void OnUpdate(float deltaTime) override {
        lastDeltaTime = deltaTime;
        Note("Update");
    }
    void OnFixedUpdate() override { Note("Fixed"); }
    void OnLateUpdate() override { Note("Late"); }

private:
    void Note(const std::string& pass) {
        _journal.Add(_label + ":" + pass);
        const auto action = on.find(pass);
        if (action != on.end() && action->second) {
            const auto run = action->second;  // may replace itself
            run(*this);
        }
    }

    Journal& _journal;
    std::string _label;
};

}  // namespace brickfall::testing

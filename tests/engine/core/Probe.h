/*
 * Records the lifecycle calls a behaviour receives as text lines, so tests can check which hooks
 * ran and on which frame. Each override passes a fixed hook name to one private function, which
 * writes the line through Note and then looks for an action stored under that name. Tests can also
 * call Note themselves to mix their own lines into the same journal.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace brickfall::testing {

// What probes saw, as "label:Hook@frame" lines.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

// A behaviour that writes every lifecycle hook to a journal and can run an action in any.
class Probe : public Behaviour {
public:
    Probe(Journal& journal, std::string label, int order = 0)
        : _journal(journal), _label(std::move(label)), _order(order) {}

    int ExecutionOrder() const override { return _order; }
    // Keys must match the names given to Hook, so losing focus is "Unfocus" and leaving pause is
    // "Resume". A key that matches no hook simply never runs.
    std::map<std::string, std::function<void(Probe&)>> on;

    void Note(const std::string& what) {
        _journal.Add(_label + ":" + what + "@" + std::to_string(engine().time().frameCount()));
    }

protected:
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Hook(focus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Hook(paused ? "Pause" : "Resume"); }

private:
    void Hook(const std::string& hook) {
        Note(hook);
        const auto action = on.find(hook);
        if (action != on.end() && action->second) {
            const auto run = action->second;  // may replace itself
            run(*this);
        }
    }

    // Held by reference, so the journal must outlive the probe, whose OnDestroy still writes to
    // it.
    Journal& _journal;
    std::string _label;
    int _order;
};

}  // namespace brickfall::testing

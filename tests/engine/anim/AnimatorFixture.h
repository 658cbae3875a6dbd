/*
 * Gives the animator tests a small door to play with: a controller written as JSON, an object with
 * a lid child, and a probe that records the clip events it receives. The constructor registers the
 * animation types, opens a database on a temporary folder and stores the controller there. A test
 * then calls MakeDoor, changes parameters, and steps the engine with Run, after which it reads the
 * animator, the lid or the probe. Tests rely on the exact clip lengths, event times and state
 * order of the JSON.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {

// Receives clip events by name and notes when each came.
class EventProbe : public Behaviour {
public:
    // The two lists grow together: callTimes[i] is the animator's time when calls[i] arrived.
    std::vector<std::string> calls;
    std::vector<double> callTimes;

    void Tick() { Note("Tick"); }
    void Opened() { Note("Opened"); }
    // The call is noted before the object goes, because Note needs the Animator on that same
    // object. Afterwards the probe itself is destroyed too, so nothing may touch it.
    void Vanish() {
        Note("Vanish");
        engine().DestroyImmediate(gameObject());
    }

    // Events find their receiver by name through this table, which is built once and extends the
    // one of Behaviour. A new handler has to be listed here or its event has no receiver.
    const MethodTable& Methods() const override {
        static const MethodTable table =
            MethodTable::Of<EventProbe>(Behaviour::Methods(), {{"Tick", &EventProbe::Tick},
                                                               {"Opened", &EventProbe::Opened},
                                                               {"Vanish", &EventProbe::Vanish}});
        return table;
    }

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

private:
    // Needs an Animator on the same object. The time noted counts whole passes of a looping clip,
    // so a tick in the second pass reads about 1.25, not 0.25.
    void Note(const std::string& name) {
        calls.push_back(name);
        callTimes.push_back(GetComponent<Animator>()->currentNormalizedTime());
    }
};

// A door with a lid: Idle turns the lid (a looping 1 s clip with a "Tick" at a quarter),
// Opening raises it 2 units over 1 s (once, "Opened" halfway), Kicked and Podium hold.
inline constexpr const char* kDoorController = R"({
  "type": "AnimatorController",
  "parameters": [
    {"name": "open", "type": "Bool"},
    {"name": "kick", "type": "Trigger"},
    {"name": "place", "type": "Int", "defaultInt": -1},
    {"name": "lean", "type": "Float", "defaultFloat": 0.5}
  ],
  "clips": [
    {"name": "Turn", "length": 1, "loop": true,
     "motions": [{"kind": "Spin", "path": "Lid"}],
     "events": [{"time": 0.25, "function": "Tick"}]},
    {"name": "Open",
     "curves": [{"path": "Lid", "property": "Position", "y": [[0, 0], [1, 2]]}],
     "events": [{"time": 0.5, "function": "Opened"}]}
  ],
  "states": [
    {"name": "Idle", "clip": "Turn"},
    {"name": "Opening", "clip": "Open"},
    {"name": "Kicked"},
    {"name": "Podium"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Opening", "conditions": [{"parameter": "open", "mode": "If"}]},
    {"from": "Opening", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.5},
    {"from": "Any State", "to": "Kicked", "conditions": [{"parameter": "kick", "mode": "If"}]},
    {"from": "Kicked", "to": "Idle", "hasExitTime": true, "exitTime": 0.5},
    {"from": "Any State", "to": "Podium",
     "conditions": [{"parameter": "place", "mode": "Greater", "threshold": 0}]}
  ]
})";

// The folder is declared before the engine and so is removed after it. The types are registered
// before anything is loaded, as the JSON names them.
class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        AnimTypes::Register(TypeRegistry::Of(engine));
        database = &AssetDatabase::Install(engine, folder.path());
        Put("anim/door", kDoorController);
    }

    void Put(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((folder / path).parent_path());
        folder.Put(path + ".json", json);
    }

    // A door object with a lid child, the probe and an animator playing `controller`.
    Animator& MakeDoor(const std::string& controller = "anim/door") {
        // The lid is attached before the controller is set, so the path "Lid" can be found from
        // the start. With several doors, `probe` belongs to the last one made.
        GameObject& door = engine.CreateGameObject("Door");
        engine.CreateGameObject("Lid").transform().SetParent(&door.transform());
        probe = door.AddComponent<EventProbe>();
        Animator* animator = door.AddComponent<Animator>();
        animator->SetController(database->LoadAsset<AnimatorController>(controller));
        return *animator;
    }

    // Dereferences the result of Find, so the animator must still have a child named Lid.
    Transform& Lid(const Animator& animator) const { return *animator.transform().Find("Lid"); }

    // The default step of 0.25 s has an exact binary value, so four frames add up to exactly one
    // second and tests can land on key and event times.
    void Run(int frames, float seconds = 0.25f) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.RunFrame(seconds);
        }
    }

    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
    EventProbe* probe = nullptr;
};

}  // namespace brickfall::testing

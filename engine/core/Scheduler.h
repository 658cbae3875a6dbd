#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/CoroutineHandle.h"
#include "engine/core/ObjectId.h"

namespace brickfall {

class Time;

// Runs timed sequences and timed calls for their owners. The engine calls the three
// Resume passes at their points of the frame; a sequence suspended during a pass is not
// resumed again in the same pass.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence at once up to its first wait.
    CoroutineHandle Start(ObjectId owner, Coroutine routine, std::string name = {});
    bool IsRunning(CoroutineHandle sequence) const;
    void Stop(CoroutineHandle sequence);
    void Stop(ObjectId owner, std::string_view name);
    void StopAll(ObjectId owner);
    std::size_t runningCount() const { return _runningCount; }

    // Calls `action` after `delay` seconds of game time (of real time when `realtime`), then
    // every `repeatRate` seconds when it is above zero, until cancelled.
    void Schedule(ObjectId owner, std::string name, double delay, double repeatRate,
                  std::function<void()> action, bool realtime = false);
    void Cancel(ObjectId owner);
    void Cancel(ObjectId owner, std::string_view name);
    bool IsScheduled(ObjectId owner, std::string_view name) const;

    // Everything an owner has here: sequences and timed calls.
    void Forget(ObjectId owner) {
        StopAll(owner);
        Cancel(owner);
    }

    void ResumeFixedStep();
    // Sequences due after the updates, then due timed calls.
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Used by nested sequences.
    CoroutineHandle StartNested(CoroutineHandle parent, Coroutine routine);

private:
    enum class Pass { FixedStep, Frame, EndOfFrame };

    struct Sequence {
        Coroutine::Handle frame;
        std::uint32_t generation = 1;
        bool active = false;
        bool running = false;
        bool stopRequested = false;
        ObjectId owner;
        std::string name;
        CoroutineHandle parent;
        // What it waits for; a wait-until predicate stays in the sequence's own frame.
        WaitKind waitKind = WaitKind::NextFrame;
        CoroutineHandle awaited;
        double deadline = 0.0;
        std::int64_t waitFrame = 0;
        std::uint64_t waitSerial = 0;
    };

    struct TimedCall {
        ObjectId owner;
        std::string name;
        double due = 0.0;
        double repeatRate = 0.0;
        bool realtime = false;
        bool cancelled = false;
        std::uint64_t serial = 0;
        std::function<void()> action;
    };

    CoroutineHandle Allocate(ObjectId owner, Coroutine routine, std::string name,
                             CoroutineHandle parent);
    Sequence* Find(CoroutineHandle sequence);
    const Sequence* Find(CoroutineHandle sequence) const;
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index, bool completed);
    void RecordWait(Sequence& sequence, const WaitRequest& request);
    bool PredicateHolds(std::uint32_t index);
    bool IsDue(std::uint32_t index, Pass pass);
    void ResumePass(Pass pass);
    void RunDueCalls();

    const Time& _time;
    std::vector<Sequence> _sequences;
    std::vector<std::uint32_t> _freeSequences;
    std::vector<TimedCall> _calls;
    std::uint64_t _serial = 1;
    std::size_t _runningCount = 0;
};

}  // namespace brickfall

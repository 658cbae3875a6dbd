/*
 * Drives coroutines and delayed calls from three passes over the frame. A started coroutine runs
 * at once to its first wait, which is recorded in its slot; later passes resume the slots whose
 * wait is over, and the frame pass also runs due calls. Slots are reused, with a generation to
 * tell old handles from new ones. One serial counter stamps waits and calls alike, so a pass can
 * skip those made since it began. Resumed code may start sequences and move the slot list, so
 * slots are looked up again by index afterwards.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace brickfall {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        // Emptying the other side leaves one owner, so the frame is destroyed once.
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (_handle) {
        _handle.destroy();
    }
}

// Starts the child inside the parent's own suspension. Returning false resumes the parent straight
// away; returning true leaves it suspended, and the Resume call that was running it then records
// the request set here.
bool Coroutine::NestedAwaiter::await_suspend(Handle parent) {
    Scheduler* scheduler = parent.promise().scheduler;
    const CoroutineHandle started = scheduler->StartNested(parent.promise().self, std::move(child));
    if (!scheduler->IsRunning(started)) {
        return false;  // ended at once: carry on without waiting
    }
    parent.promise().request = WaitRequest::Of(WaitKind::Sequence);
    parent.promise().request.sequence = started;
    return true;
}

Scheduler::Scheduler(const Time& time) : _time(time) {}

Scheduler::~Scheduler() {
    for (Sequence& sequence : _sequences) {
        if (sequence.active) {
            sequence.frame.destroy();
        }
    }
}

CoroutineHandle Scheduler::Start(ObjectId owner, Coroutine routine, std::string name) {
    return Allocate(owner, std::move(routine), std::move(name), {});
}

CoroutineHandle Scheduler::StartNested(CoroutineHandle parent, Coroutine routine) {
    const Sequence* parentSequence = Find(parent);
    // The child takes its parent's owner, so StopAll for that owner reaches both.
    const ObjectId owner = parentSequence ? parentSequence->owner : ObjectId{};
    return Allocate(owner, std::move(routine), {}, parent);
}

CoroutineHandle Scheduler::Allocate(ObjectId owner, Coroutine routine, std::string name,
                                    CoroutineHandle parent) {
    if (!routine) {
        Log::Error("Tried to start an empty sequence");
        return {};
    }
    std::uint32_t index;
    if (_freeSequences.empty()) {
        index = static_cast<std::uint32_t>(_sequences.size());
        _sequences.emplace_back();
    } else {
        index = _freeSequences.back();
        _freeSequences.pop_back();
    }
    Sequence& sequence = _sequences[index];
    sequence.frame = routine.Release();
    sequence.active = true;
    sequence.running = false;
    sequence.stopRequested = false;
    sequence.owner = owner;
    sequence.name = std::move(name);
    sequence.parent = parent;
    const CoroutineHandle handle{index, sequence.generation};
    // Set before the first resume, because a nested wait reads both from the promise during that
    // very run.
    sequence.frame.promise().scheduler = this;
    sequence.frame.promise().self = handle;
    ++_runningCount;
    Resume(index);
    // May already be stale: a routine that ends without waiting has freed its slot by now, and
    // IsRunning answers false for it.
    return handle;
}

Scheduler::Sequence* Scheduler::Find(CoroutineHandle sequence) {
    return const_cast<Sequence*>(std::as_const(*this).Find(sequence));
}

const Scheduler::Sequence* Scheduler::Find(CoroutineHandle sequence) const {
    if (sequence.IsEmpty() || sequence.index >= _sequences.size()) {
        return nullptr;
    }
    const Sequence& candidate = _sequences[sequence.index];
    // The generation check keeps a handle to a finished sequence from matching the next one in the
    // same slot.
    return candidate.active && candidate.generation == sequence.generation ? &candidate : nullptr;
}

bool Scheduler::IsRunning(CoroutineHandle sequence) const {
    const Sequence* found = Find(sequence);
    return found && !found->stopRequested;
}

void Scheduler::Resume(std::uint32_t index) {
    const Coroutine::Handle frame = _sequences[index].frame;
    // While this is set, Stop only leaves a request, since a frame must not be destroyed while it
    // is executing.
    _sequences[index].running = true;
    frame.resume();
    Sequence& sequence = _sequences[index];  // the list may have grown meanwhile
    sequence.running = false;
    if (frame.done() || sequence.stopRequested) {
        // A requested stop counts as not completed even if the routine also reached its end.
        Finish(index, frame.done() && !sequence.stopRequested);
        return;
    }
    RecordWait(sequence, frame.promise().request);
}

void Scheduler::RecordWait(Sequence& sequence, const WaitRequest& request) {
    sequence.waitKind = request.kind;
    sequence.awaited = request.sequence;
    sequence.waitFrame = _time.frameCount();
    // A pass that began at serial 10 skips a wait stamped 10 or later; the next pass begins at 11
    // or above and considers it.
    sequence.waitSerial = _serial++;
    switch (request.kind) {
        case WaitKind::ScaledSeconds:
            // At game time 2.0 a wait of 0.5 seconds is due from 2.5.
            sequence.deadline = _time.time() + request.seconds;
            break;
        case WaitKind::RealtimeSeconds:
            sequence.deadline = _time.unscaledTime() + request.seconds;
            break;
        default:
            break;
    }
}

void Scheduler::Finish(std::uint32_t index, bool completed) {
    Sequence& sequence = _sequences[index];
    // Everything needed later is copied out before the frame and slot are given up. The slot is
    // free before the parent resumes, because the parent may start a sequence that reuses it or
    // moves the list.
    const CoroutineHandle self{index, sequence.generation};
    const CoroutineHandle parent = sequence.parent;
    const CoroutineHandle awaited =
        sequence.waitKind == WaitKind::Sequence ? sequence.awaited : CoroutineHandle{};
    const std::exception_ptr error = sequence.frame.promise().error;
    const std::string name = std::move(sequence.name);

    sequence.frame.destroy();
    sequence.frame = {};
    sequence.active = false;
    sequence.awaited = {};
    ++sequence.generation;
    _freeSequences.push_back(index);
    --_runningCount;

    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            Log::Error("Sequence '" + name + "' failed: " + exception.what());
        } catch (...) {
            Log::Error("Sequence '" + name + "' failed");
        }
    }
    if (!completed) {
        // A stopped sequence takes its nested child with it.
        if (const Sequence* child = Find(awaited); child && child->parent == self) {
            // Only a child started by this sequence is stopped; one it merely waits for has
            // another parent and runs on.
            Stop(awaited);
        }
        return;
    }
    // A completed child resumes its waiting parent at once, without another pass. The parent is
    // still running when the child ended within its first run, and await_suspend then lets it
    // carry on. After a stopped child the parent is instead picked up by a later pass, when IsDue
    // no longer finds the child.
    if (Sequence* waiting = Find(parent); waiting && !waiting->running &&
                                          waiting->waitKind == WaitKind::Sequence &&
                                          waiting->awaited == self) {
        Resume(parent.index);
    }
}

void Scheduler::Stop(CoroutineHandle handle) {
    Sequence* sequence = Find(handle);
    if (!sequence) {
        return;
    }
    if (sequence->running) {
        sequence->stopRequested = true;  // ends when it next suspends
        return;
    }
    Finish(handle.index, false);
}

// Nested sequences carry no name of their own, so they end here through the parent that waits for
// them.
void Scheduler::Stop(ObjectId owner, std::string_view name) {
    for (std::uint32_t index = 0; index < _sequences.size(); ++index) {
        const Sequence& sequence = _sequences[index];
        if (sequence.active && sequence.owner == owner && sequence.name == name) {
            Stop({index, sequence.generation});
        }
    }
}

void Scheduler::StopAll(ObjectId owner) {
    for (std::uint32_t index = 0; index < _sequences.size(); ++index) {
        const Sequence& sequence = _sequences[index];
        if (sequence.active && sequence.owner == owner) {
            Stop({index, sequence.generation});
        }
    }
}

bool Scheduler::IsDue(std::uint32_t index, Pass pass) {
    const Sequence& sequence = _sequences[index];
    // Frame and time waits need a later frame, so a wait of 0 seconds begun in frame 5 ends in
    // frame 6 at the earliest. Fixed-step and end-of-frame waits have no such check and may end in
    // the same frame.
    const bool laterFrame = _time.frameCount() > sequence.waitFrame;
    switch (sequence.waitKind) {
        case WaitKind::Sequence:
            return !Find(sequence.awaited);
        case WaitKind::FixedUpdate:
            return pass == Pass::FixedStep;
        case WaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame;
        case WaitKind::NextFrame:
            return pass == Pass::Frame && laterFrame;
        case WaitKind::ScaledSeconds:
            return pass == Pass::Frame && laterFrame && _time.time() >= sequence.deadline;
        case WaitKind::RealtimeSeconds:
            return pass == Pass::Frame && laterFrame && _time.unscaledTime() >= sequence.deadline;
        case WaitKind::Until:
            return pass == Pass::Frame && laterFrame && PredicateHolds(index);
    }
    return false;
}

bool Scheduler::PredicateHolds(std::uint32_t index) {
    // The predicate lives in the sequence's frame, which stays put while the list grows; the
    // sequence counts as running meanwhile, so a predicate that stops it cannot free it.
    const std::function<bool()>& predicate = _sequences[index].frame.promise().request.predicate;
    _sequences[index].running = true;
    // A missing predicate counts as true, which makes it a wait for the next frame.
    const bool holds = !predicate || predicate();
    _sequences[index].running = false;
    if (_sequences[index].stopRequested) {
        Finish(index, false);
        return false;
    }
    return holds;
}

void Scheduler::ResumePass(Pass pass) {
    const std::uint64_t passSerial = _serial;
    for (std::uint32_t index = 0; index < _sequences.size(); ++index) {
        const Sequence& sequence = _sequences[index];
        if (!sequence.active || sequence.running || sequence.waitSerial >= passSerial) {
            continue;
        }
        const std::uint32_t generation = sequence.generation;
        // The predicate run by IsDue may have moved the list, ended this sequence or let another
        // take its slot, so the slot is read afresh and its generation compared.
        if (IsDue(index, pass) && _sequences[index].active &&
            _sequences[index].generation == generation) {
            Resume(index);
        }
    }
}

void Scheduler::ResumeFixedStep() {
    ResumePass(Pass::FixedStep);
}

void Scheduler::ResumeFrame() {
    ResumePass(Pass::Frame);
    RunDueCalls();
}

void Scheduler::ResumeEndOfFrame() {
    ResumePass(Pass::EndOfFrame);
}

void Scheduler::Schedule(ObjectId owner, std::string name, double delay, double repeatRate,
                         std::function<void()> action, bool realtime) {
    const double now = realtime ? _time.unscaledTime() : _time.time();
    TimedCall call;
    call.owner = owner;
    call.name = std::move(name);
    // A negative delay counts as zero: -3 at time 10 is due at 10.
    call.due = now + std::max(0.0, delay);
    call.repeatRate = repeatRate;
    call.realtime = realtime;
    call.serial = _serial++;
    call.action = std::move(action);
    _calls.push_back(std::move(call));
}

void Scheduler::Cancel(ObjectId owner) {
    for (TimedCall& call : _calls) {
        // Only marked here, as an action may cancel calls while RunDueCalls is walking the list;
        // that pass erases them at its end.
        call.cancelled = call.cancelled || call.owner == owner;
    }
}

void Scheduler::Cancel(ObjectId owner, std::string_view name) {
    for (TimedCall& call : _calls) {
        call.cancelled = call.cancelled || (call.owner == owner && call.name == name);
    }
}

bool Scheduler::IsScheduled(ObjectId owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const TimedCall& call) {
        return !call.cancelled && call.owner == owner && call.name == name;
    });
}

void Scheduler::RunDueCalls() {
    const std::uint64_t passSerial = _serial;
    const std::size_t count = _calls.size();
    for (std::size_t index = 0; index < count; ++index) {
        TimedCall& call = _calls[index];
        const double now = call.realtime ? _time.unscaledTime() : _time.time();
        if (call.cancelled || call.serial >= passSerial || now < call.due) {
            continue;
        }
        // Copied, so the action survives if the list moves while it runs.
        std::function<void()> action = call.action;
        if (call.repeatRate > 0.0) {
            // Counted from the due time, not from now, so lateness doesn't add up: due at 1.0 with
            // rate 0.5 and run at 1.2, it is next due at 1.5. After a long gap it catches up by
            // one call per pass.
            call.due += call.repeatRate;
        } else {
            // Marked before the action runs, so inside it IsScheduled no longer counts this call.
            call.cancelled = true;
        }
        action();  // may schedule more calls and move the list
    }
    std::erase_if(_calls, [](const TimedCall& call) { return call.cancelled; });
}

}  // namespace brickfall

#pragma once

#include "engine/core/Log.h"

namespace brickfall {

// Receives every log line while installed with Log::AddSink.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
    // While any installed sink mutes the console, lines are not printed to stderr.
    virtual bool MutesConsole() const { return false; }
};

}  // namespace brickfall

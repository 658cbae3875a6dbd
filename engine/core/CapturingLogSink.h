#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogSink.h"

namespace brickfall {

// Records every line for as long as it lives, so tests can assert exact texts.
class CapturingLogSink : public LogSink {
public:
    explicit CapturingLogSink(bool muteConsole = true);
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(const LogEntry& entry) override;
    bool MutesConsole() const override { return _muteConsole; }

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    bool _muteConsole;
};

}  // namespace brickfall

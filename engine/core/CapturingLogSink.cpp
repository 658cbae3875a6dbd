/*
 * Collects the log entries handed to it while it is registered, and answers queries by scanning
 * them in arrival order and matching the exact level and the whole text.
 */
#include "engine/core/CapturingLogSink.h"

#include <algorithm>

namespace brickfall {

CapturingLogSink::CapturingLogSink(bool muteConsole) : _muteConsole(muteConsole) {
    Log::AddSink(*this);
}

// Leaves the log before the members are destroyed, because the log was given a reference to this
// object.
CapturingLogSink::~CapturingLogSink() {
    Log::RemoveSink(*this);
}

void CapturingLogSink::Write(const LogEntry& entry) {
    _entries.push_back(entry);
}

std::vector<std::string> CapturingLogSink::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& entry : _entries) {
        if (entry.level == level) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text == text;
    });
}

int CapturingLogSink::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(),
                      [&](const LogEntry& entry) { return entry.level == level; }));
}

}  // namespace brickfall

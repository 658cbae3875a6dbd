/*
 * Turns each log call into one LogEntry, hands it to the installed sinks in the order they were
 * added, and then prints it to stderr unless one of them mutes the console. The sink list is
 * shared by the whole process and holds plain pointers, so a sink must be removed before it is
 * destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/LogSink.h"
#include "engine/core/Object.h"

namespace brickfall {
namespace {

// Built on first use, so logging and adding sinks work even during static initialization.
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

// A full line reads "[warning][physics] text (Door)"; an empty category or context is left out
// with its brackets.
void WriteToConsole(const LogEntry& entry) {
    std::string line = "[" + std::string(ToString(entry.level)) + "]";
    if (!entry.category.empty()) {
        line += "[" + entry.category + "]";
    }
    line += " " + entry.text;
    if (!entry.context.empty()) {
        line += " (" + entry.context + ")";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view text, const Object* context, std::string_view category) {
    Write(LogLevel::Info, text, context, category);
}

void Log::Warning(std::string_view text, const Object* context, std::string_view category) {
    Write(LogLevel::Warning, text, context, category);
}

void Log::Error(std::string_view text, const Object* context, std::string_view category) {
    Write(LogLevel::Error, text, context, category);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context,
                std::string_view category) {
    // The entry holds copies of the strings and the object's name, not the object, so a sink may
    // keep a copy of it.
    LogEntry entry{level, std::string(text), context ? context->DebugName() : std::string(),
                   std::string(category)};
    bool muted = false;
    // Copy: a sink may remove itself while writing.
    const std::vector<LogSink*> sinks = Sinks();
    for (LogSink* sink : sinks) {
        sink->Write(entry);
        // Muting affects the console alone; later sinks still receive the entry.
        muted = muted || sink->MutesConsole();
    }
    if (!muted) {
        WriteToConsole(entry);
    }
}

void Log::AddSink(LogSink& sink) {
    Sinks().push_back(&sink);
}

void Log::RemoveSink(LogSink& sink) {
    auto& sinks = Sinks();
    // Removes the sink however often it was added, and does nothing if it is absent.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), &sink), sinks.end());
}

}  // namespace brickfall

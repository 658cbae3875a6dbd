/*
 * Appends JSON records to a file that is opened by the first Append and then stays open. Of shares
 * one log per engine through its service bag.
 */
#include "engine/platform/EventLog.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformServices.h"

namespace brickfall {

EventLog::EventLog(std::filesystem::path path) : _path(std::move(path)) {}

EventLog& EventLog::Of(Engine& engine) {
    ServiceBag& services = engine.services();
    if (EventLog* log = services.Find<EventLog>()) {
        return *log;
    }
    return services.Emplace<EventLog>(PlatformServices::DataFolderOf(engine).File(kFileName));
}

double EventLog::Short(float value) {
    char text[32];
    // Without a precision, to_chars writes the fewest digits that give the same float back;
    // reading them as a double makes dump() print those digits.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double wide = 0.0;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

bool EventLog::Append(const nlohmann::json& record) {
    if (!_stream.is_open()) {
        _stream.open(_path, std::ios::app);
    }
    // Flushed per line so a reader, or a crash, sees every call made so far.
    if (_stream.is_open()) {
        _stream << record.dump() << '\n';
        _stream.flush();
    }
    if (_stream.good()) {
        return true;
    }
    if (!_failureReported) {
        Log::Error("Event log " + _path.string() + " could not be written");
        _failureReported = true;
    }
    // Closed and cleared so that the next Append opens the file afresh; the flag stays set, so
    // later failures are silent.
    _stream.close();
    _stream.clear();
    return false;
}

}  // namespace brickfall

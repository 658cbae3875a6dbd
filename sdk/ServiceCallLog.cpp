/*
 * Turns one service call into one event log line, stamped with the service, the call and the
 * current frame.
 */
#include "sdk/ServiceCallLog.h"

#include "engine/core/Engine.h"
#include "engine/platform/EventLog.h"

namespace brickfall {

ServiceCallLog::ServiceCallLog(Engine& engine, std::string service)
    : _log(EventLog::Of(engine)), _time(engine.time()), _service(std::move(service)) {}

void ServiceCallLog::Append(std::string_view call, const nlohmann::json& arguments) {
    // The arguments are copied because they are const. The fixed keys are set afterwards, so they
    // replace an argument of the same name.
    nlohmann::json line = arguments;
    line["service"] = _service;
    line["call"] = call;
    line["frame"] = _time.frameCount();
    _log.Append(line);
}

}  // namespace brickfall

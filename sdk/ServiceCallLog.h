#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brickfall {

class Engine;
class EventLog;
class Time;

// How a stand-in of an outside service writes what it received into the event log: one
// line per call, {"service", "call", the call's arguments with their own types, "frame"}.
class ServiceCallLog {
public:
    ServiceCallLog(Engine& engine, std::string service);

    // `arguments` is an object; its keys sit beside "service", "call" and "frame".
    void Append(std::string_view call, const nlohmann::json& arguments = nlohmann::json::object());

private:
    EventLog& _log;
    const Time& _time;
    std::string _service;
};

}  // namespace brickfall

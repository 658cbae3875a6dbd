#pragma once

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace brickfall {

class Engine;

// What the local stand-ins of outside services received: one JSON object per line, appended
// to a file in the data folder, so a test or a person can read exactly what was sent.
class EventLog {
public:
    static constexpr const char* kFileName = "events.jsonl";

    explicit EventLog(std::filesystem::path path);
    // The engine's log, in its data folder; made on first use.
    static EventLog& Of(Engine& engine);

    // A float as the shortest decimal that reads back as it (0.35, not 0.3499999940395355),
    // for records that carry floats.
    static double Short(float value);

    // False (and one error for the first failure) when the line could not be written.
    bool Append(const nlohmann::json& record);
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    std::ofstream _stream;
    bool _failureReported = false;
};

}  // namespace brickfall

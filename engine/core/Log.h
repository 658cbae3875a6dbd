#pragma once

#include <string>
#include <string_view>

namespace brickfall {

class Object;
class LogSink;

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

// One entry as sinks receive it; the context is the name of the object the line is about.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;
    std::string category;
};

// The one log facade: every layer reports through it. Lines go to the console unless a
// sink that mutes it (such as a test's capturing sink) is installed.
class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr,
                     std::string_view category = {});
    static void Warning(std::string_view text, const Object* context = nullptr,
                        std::string_view category = {});
    static void Error(std::string_view text, const Object* context = nullptr,
                      std::string_view category = {});
    static void Write(LogLevel level, std::string_view text, const Object* context,
                      std::string_view category);

    static void AddSink(LogSink& sink);
    static void RemoveSink(LogSink& sink);
};

}  // namespace brickfall

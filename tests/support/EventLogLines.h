#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/EventLog.h"

namespace brickfall::testing {

// The event log in `folder`, one parsed line each, without the frame number and without the
// haptics service's pulses, so a test compares exactly what an outside service received.
inline std::vector<nlohmann::json> EventLogLines(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(folder / EventLog::kFileName);
    for (std::string line; std::getline(file, line);) {
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(record.is_discarded()) << "not JSON: " << line;
        if (record.is_discarded() || record.value("service", "") == "haptics") {
            continue;
        }
        record.erase("frame");
        lines.push_back(std::move(record));
    }
    return lines;
}

}  // namespace brickfall::testing

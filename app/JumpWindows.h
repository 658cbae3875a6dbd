#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brickfall {

// Each shipped building's jump window: the range of leap angles that clears it from
// anywhere in its jump trigger, found by flying the leap (JumpClearance) across the whole
// aim range in half-degree steps, and whether the building's bot range lies inside it.
class JumpWindows {
public:
    static constexpr const char* kBuildingsFolder = "templates/buildings";
    static constexpr float kAngleStep = 0.5f;
    static constexpr int kTakeOffSamples = 5;

    struct Window {
        // "<template>/<building>".
        std::string building;
        float botMin = 0.0f;
        float botMax = 0.0f;
        // The run of clearing angles around the bot range; none when no angle clears.
        std::optional<float> low;
        std::optional<float> high;
        bool botRangeInside = false;
        std::string Line() const;
    };

    static std::vector<Window> Measure(const std::filesystem::path& assets);
};

}  // namespace brickfall

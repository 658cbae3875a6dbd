/*
 * Measure opens the asset database on an engine of its own, instantiates each building template in
 * name order and yields one Window per BuildingController. A building with a jump trigger gets a
 * LeapTest, which gathers the collider boxes and take-off span once; WindowOf then asks it about
 * one angle after another. A building without a trigger keeps only its name and bot range. Line
 * turns a finished Window into a single line of text.
 */
#include "app/JumpWindows.h"

#include <algorithm>
#include <cstdio>

#include "app/GameAssets.h"
#include "app/JumpClearance.h"
#include "app/TrackInspection.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

// An unreadable or absent folder sets the error code instead of throwing, so the list is simply
// empty.
std::vector<std::string> TemplateNames(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry :
         std::filesystem::directory_iterator(assets / JumpWindows::kBuildingsFolder, missing)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified; sorting keeps the report in the same order on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Flies leaps at one angle from along the jump trigger; true when none touches a piece.
class LeapTest {
public:
    // Keeps a reference to the jump, which must outlive this object. The pieces come from the
    // whole template instance, so a neighbouring building in the same template can block the leap
    // too, while the flight is followed only to the far end of this building.
    LeapTest(const JumpClearance& jump, const GameObject& instance,
             const BuildingController& building, const BoxCollider& trigger)
        : _jump(jump),
          _pieces(JumpClearance::PiecesOf(instance)),
          _root(building.transform().position()),
          _pastZ(JumpClearance::FarEndOf(building)) {
        // The trigger's size and centre are local, so both ends go through its transform to give
        // world z values.
        const glm::vec3 halfDepth{0.0f, 0.0f, trigger.size().z * 0.5f};
        _nearZ = trigger.transform().TransformPoint(trigger.center() - halfDepth).z;
        _farZ = trigger.transform().TransformPoint(trigger.center() + halfDepth).z;
    }

    bool Clears(float angle) const {
        for (int sample = 0; sample < JumpWindows::kTakeOffSamples; ++sample) {
            // Both ends are included: with the trigger from z 10 to z 14, the five samples are 10,
            // 11, 12, 13 and 14. Dividing by the count less one needs at least two samples.
            const float z = _nearZ + (_farZ - _nearZ) * sample / (JumpWindows::kTakeOffSamples - 1);
            if (_jump.FirstTouch(_pieces, angle, {_root.x, _root.y, z}, _pastZ)) {
                return false;
            }
        }
        return true;
    }

private:
    const JumpClearance& _jump;
    std::vector<JumpClearance::Box> _pieces;
    glm::vec3 _root;
    float _pastZ;
    float _nearZ = 0.0f;
    float _farZ = 0.0f;
};

JumpWindows::Window Unmeasured(const BuildingController& building, const std::string& name) {
    JumpWindows::Window window;
    window.building = name;
    window.botMin = building.botJumpAngleMin();
    window.botMax = building.botJumpAngleMax();
    return window;
}

JumpWindows::Window WindowOf(const LeapTest& leap, const glm::ivec2& aimRange,
                             const BuildingController& building, const std::string& name) {
    JumpWindows::Window window = Unmeasured(building, name);
    std::vector<float> angles;
    for (float angle = static_cast<float>(aimRange.x); angle <= static_cast<float>(aimRange.y);
         angle += JumpWindows::kAngleStep) {
        angles.push_back(angle);
    }
    std::vector<bool> clears;
    for (const float angle : angles) {
        clears.push_back(leap.Clears(angle));
    }
    // The run of clearing angles nearest the middle of the bot range.
    const float middle = (window.botMin + window.botMax) * 0.5f;
    // Larger than any distance between angles, so the first run found is always taken.
    float nearest = 1e9f;
    for (std::size_t start = 0; start < angles.size(); ++start) {
        // Only the first angle of a run goes on; the later ones are covered by the inner loop.
        if (!clears[start] || (start > 0 && clears[start - 1])) {
            continue;
        }
        std::size_t end = start;
        while (end + 1 < angles.size() && clears[end + 1]) {
            ++end;
        }
        // Zero when the middle lies within the run. For a run of 30 to 40 and a middle of 45 it is
        // the larger of -15, 5 and 0, so 5. On a tie the lower run stays, as the comparison is
        // strict.
        const float distance = std::max({angles[start] - middle, middle - angles[end], 0.0f});
        if (distance < nearest) {
            nearest = distance;
            window.low = angles[start];
            window.high = angles[end];
        }
    }
    // The bot range is flown afresh rather than compared with low and high, so it is judged even
    // where it leaves the aim range. The limit is one step past botMax and the angle is capped, so
    // botMax itself is tested: 30 to 31.2 flies 30, 30.5, 31 and 31.2.
    window.botRangeInside = true;
    for (float angle = window.botMin; angle < window.botMax + JumpWindows::kAngleStep;
         angle += JumpWindows::kAngleStep) {
        window.botRangeInside =
            window.botRangeInside && leap.Clears(std::min(angle, window.botMax));
    }
    return window;
}

std::string Degrees(float angle) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", angle);
    return text;
}

}  // namespace

std::string JumpWindows::Window::Line() const {
    const std::string range = "bot range " + Degrees(botMin) + " to " + Degrees(botMax);
    // WindowOf sets low and high together, so checking low is enough before reading both.
    const std::string span =
        low ? Degrees(*low) + " to " + Degrees(*high) + " degrees" : std::string("no angle");
    return "jump window of " + building + ": " + span + "; " + range +
           (botRangeInside ? " inside" : " falls outside");
}

std::vector<JumpWindows::Window> JumpWindows::Measure(const std::filesystem::path& assets) {
    Engine engine;
    // Has to live as long as the measuring does, to keep log messages out of the output.
    const CapturingLogSink muted;
    AssetDatabase& database = GameAssets::Open(engine, assets);
    const auto settings = database.LoadAsset<OtherSettingsBase>("settings/other");
    const OtherSettingsBase tuning = settings ? *settings : OtherSettingsBase{};
    // World gravity points down with a negative y; the jump takes its strength as a positive
    // number.
    const JumpClearance jump(tuning, -PhysicsWorld::Of(engine).gravity().y);
    std::vector<Window> windows;
    for (const std::string& name : TemplateNames(assets)) {
        const GameObject* original =
            database.LoadTemplate(std::string(kBuildingsFolder) + "/" + name);
        if (!original) {
            continue;
        }
        // Earlier instances stay in the engine, but boxes are gathered under this one alone, so
        // they don't get in the way.
        const GameObject& instance = Instantiator::Instantiate(*original);
        for (const BuildingController* building :
             instance.GetComponentsInChildren<BuildingController>(true)) {
            const BoxCollider* trigger = TrackInspection::JumpTriggerOf(*building);
            const std::string label = name + "/" + building->name();
            if (!trigger) {
                windows.push_back(Unmeasured(*building, label));
                continue;
            }
            const LeapTest leap(jump, instance, *building, *trigger);
            windows.push_back(WindowOf(leap, tuning.minMaxRotationJump, *building, label));
        }
    }
    return windows;
}

}  // namespace brickfall

/*
 * Subscribes to a level loader's four notices and records each with the frame on which it came, so
 * tests can check both the order and the timing of a load.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/levels/LevelLoaderSystemBase.h"

namespace brickfall::testing {

// What a loader's listeners heard, as "notice@frame" lines.
class LevelNotices {
public:
    // The callbacks capture this, so the recorder has to stay at its address while the loader can
    // still raise notices.
    LevelNotices(Engine& engine, levels::LevelLoaderSystemBase& loader) : _engine(engine) {
        loader.OnLevelLoading().AddListener([this] { Note("loading"); });
        loader.OnLevelUnloaded().AddListener([this] { Note("unloaded"); });
        loader.OnLevelInstantiated().AddListener([this] { Note("instantiated"); });
        loader.OnLevelLoaded().AddListener([this] { Note("loaded"); });
    }

    std::vector<std::string> lines;

    // The frame on which `notice` was heard last; -1 when it was not.
    int FrameOf(const std::string& notice) const {
        // Searched from the back to find the latest. The "@" ends the name, so a shorter name
        // can't match a longer one; "loaded@12" gives 12.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->starts_with(notice + "@")) {
                return std::stoi(line->substr(notice.size() + 1));
            }
        }
        return -1;
    }
    // Frame 0 counts as heard; -1 alone means absent.
    bool Heard(const std::string& notice) const { return FrameOf(notice) >= 0; }
    // The notices without their frames.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const std::string& line : lines) {
            names.push_back(line.substr(0, line.find('@')));
        }
        return names;
    }

private:
    void Note(const char* notice) {
        lines.push_back(std::string(notice) + "@" + std::to_string(_engine.time().frameCount()));
    }

    Engine& _engine;
};

}  // namespace brickfall::testing

#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace brickfall {

// The options a tester edits and the actions a tester runs from the debug panel, each in a
// category. Values are read through getters every time the panel draws, so it always
// shows the live value and needs no change notice.
class DebugOptionSet {
public:
    struct Bool {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    struct Int {
        std::function<int()> get;
        std::function<void(int)> set;
    };
    struct Float {
        std::function<float()> get;
        std::function<void(float)> set;
        float min = 0.0f;
        float max = 1.0f;
    };
    struct Enum {
        std::vector<std::string> names;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    struct Action {
        std::function<void()> run;
    };
    struct Option {
        std::string category;
        std::string name;
        std::variant<Bool, Int, Float, Enum, Action> control;
    };

    DebugOptionSet& AddBool(std::string category, std::string name, Bool control);
    DebugOptionSet& AddInt(std::string category, std::string name, Int control);
    DebugOptionSet& AddFloat(std::string category, std::string name, Float control);
    DebugOptionSet& AddEnum(std::string category, std::string name, Enum control);
    DebugOptionSet& AddAction(std::string category, std::string name, std::function<void()> run);

    const std::vector<Option>& options() const { return _options; }
    // In the order they first appear.
    std::vector<std::string> categories() const;

private:
    DebugOptionSet& Add(std::string category, std::string name, decltype(Option::control) control);

    std::vector<Option> _options;
};

}  // namespace brickfall

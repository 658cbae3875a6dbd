/*
 * Collects debug options in one flat list, in the order they are added. The typed adders hand
 * their control to a common Add, which stores it as the matching variant alternative and returns
 * the set for chaining. Categories are worked out from the list on request.
 */
#include "engine/ui/DebugOptionSet.h"

#include <algorithm>
#include <utility>

namespace brickfall {

DebugOptionSet& DebugOptionSet::Add(std::string category, std::string name,
                                    decltype(Option::control) control) {
    // Duplicates are kept as separate options. Growth can move the elements, so references taken
    // from options() may not outlive another add.
    _options.push_back({std::move(category), std::move(name), std::move(control)});
    return *this;
}

DebugOptionSet& DebugOptionSet::AddBool(std::string category, std::string name, Bool control) {
    return Add(std::move(category), std::move(name), std::move(control));
}

DebugOptionSet& DebugOptionSet::AddInt(std::string category, std::string name, Int control) {
    return Add(std::move(category), std::move(name), std::move(control));
}

DebugOptionSet& DebugOptionSet::AddFloat(std::string category, std::string name, Float control) {
    return Add(std::move(category), std::move(name), std::move(control));
}

DebugOptionSet& DebugOptionSet::AddEnum(std::string category, std::string name, Enum control) {
    return Add(std::move(category), std::move(name), std::move(control));
}

DebugOptionSet& DebugOptionSet::AddAction(std::string category, std::string name,
                                          std::function<void()> run) {
    return Add(std::move(category), std::move(name), Action{std::move(run)});
}

std::vector<std::string> DebugOptionSet::categories() const {
    std::vector<std::string> found;
    for (const Option& option : _options) {
        // A linear search keeps first-seen order: A, B, A gives A, B.
        if (std::find(found.begin(), found.end(), option.category) == found.end()) {
            found.push_back(option.category);
        }
    }
    return found;
}

}  // namespace brickfall

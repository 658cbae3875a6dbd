#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/ObjectPoolContainer.h"

namespace brickfall {

// Items made by a factory and handed out round-robin; when all are in use the pool grows
// by one. An item leaves only when removed (one that is gone for good). `Less` orders items
// for the in-use lookup.
template <class T, class Less = std::less<T>>
class ObjectPool {
public:
    using Factory = std::function<T()>;

    ObjectPool(Factory factoryFunc, int initialSize) : _factoryFunc(std::move(factoryFunc)) {
        list.reserve(static_cast<std::size_t>(initialSize > 0 ? initialSize : 0));
        Warm(initialSize);
    }

    int Count() const { return static_cast<int>(list.size()); }
    int CountUsedItems() const { return static_cast<int>(lookup.size()); }

    void Warm(int capacity) {
        for (int made = 0; made < capacity; ++made) {
            CreateConatiner();
        }
    }

    ObjectPoolContainer<T>& CreateConatiner() {
        list.emplace_back();
        list.back().SetItem(_factoryFunc());
        return list.back();
    }

    T GetItem() {
        std::size_t index = FindFree();
        if (index == list.size()) {
            CreateConatiner();
        }
        ObjectPoolContainer<T>& container = list[index];
        container.Consume();
        lookup.emplace(container.Item(), index);
        return container.Item();
    }

    // Text(item) names the item in the warning for one the pool does not hold as in use.
    template <class Text>
    void ReleaseItem(const T& item, Text&& text) {
        const auto found = lookup.find(item);
        if (found == lookup.end()) {
            Log::Warning("This object pool does not contain the item provided: " + text(item));
            return;
        }
        list[found->second].Release();
        lookup.erase(found);
    }
    // Drops the item, in use or free; false when the pool does not hold it.
    bool RemoveItem(const T& item) {
        std::size_t index = 0;
        while (index < list.size() && !SameItem(list[index].Item(), item)) {
            ++index;
        }
        if (index == list.size()) {
            return false;
        }
        lookup.erase(item);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        for (auto& [held, position] : lookup) {
            position -= position > index ? 1 : 0;
        }
        lastIndex = std::min(lastIndex, std::max(Count() - 1, 0));
        return true;
    }

    void ReleaseItem(const T& item) {
        ReleaseItem(item, [](const T& value) {
            std::ostringstream text;
            text << value;
            return text.str();
        });
    }

private:
    static bool SameItem(const T& a, const T& b) { return !Less()(a, b) && !Less()(b, a); }

    // The position of a free container, probing round-robin from after the last hand-out;
    // list.size() when every item is in use.
    std::size_t FindFree() {
        for (int probe = 0; probe < Count(); ++probe) {
            lastIndex += 1;
            if (lastIndex > Count() - 1) {
                lastIndex = 0;
            }
            if (!list[static_cast<std::size_t>(lastIndex)].Used()) {
                return static_cast<std::size_t>(lastIndex);
            }
        }
        return list.size();
    }

    std::vector<ObjectPoolContainer<T>> list;
    // Each item in use and the position of its container in `list`.
    std::map<T, std::size_t, Less> lookup;
    Factory _factoryFunc;
    int lastIndex = 0;
};

}  // namespace brickfall

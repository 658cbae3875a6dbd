#pragma once

#include <utility>

namespace brickfall {

// One pooled item and whether it is handed out.
template <class T>
class ObjectPoolContainer {
public:
    bool Used() const { return _used; }
    const T& Item() const { return item; }
    void SetItem(T value) { item = std::move(value); }

    void Consume() { _used = true; }
    void Release() { _used = false; }

private:
    T item{};
    bool _used = false;
};

}  // namespace brickfall

#pragma once

#include <memory>
#include <string>

namespace brickfall {

// A data asset named by path in designer data ("settings/game"), shared with every other
// reference to the same file.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<T> asset)
        : _path(std::move(path)), _asset(std::move(asset)) {}

    T* Get() const { return _asset.get(); }
    T* operator->() const { return _asset.get(); }
    explicit operator bool() const { return _asset != nullptr; }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::shared_ptr<T> _asset;
};

}  // namespace brickfall

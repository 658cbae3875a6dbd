#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brickfall {

// A fresh empty folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

    // Sorted, so tests can compare the whole listing at once.
    std::vector<std::string> FileNames() const;
    std::string Contents(std::string_view name) const;
    void Put(std::string_view name, std::string_view content) const;

private:
    std::filesystem::path _path;
};

}  // namespace brickfall

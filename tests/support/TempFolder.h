/*
 * Makes a uniquely named directory in the constructor and deletes it in the destructor, with
 * copying disabled so that no two objects remove the same folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace brickfall::testing {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brickfall-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace brickfall::testing

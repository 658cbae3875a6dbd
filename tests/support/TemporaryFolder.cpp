/*
 * Gives a test a directory of its own and plain file access inside it. The constructor creates the
 * folder and the destructor deletes it, while the file methods resolve names against its path and
 * throw when a file can't be opened or written.
 */
#include "tests/support/TemporaryFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace brickfall {

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brickfall-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "creating " + pattern);
    }
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // Removal errors are dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::vector<std::string> TemporaryFolder::FileNames() const {
    std::vector<std::string> names;
    // Not recursive: a subfolder is listed by its name, without what it holds.
    for (const auto& entry : std::filesystem::directory_iterator(_path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string TemporaryFolder::Contents(std::string_view name) const {
    std::ifstream stream(_path / name, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot open " + (_path / name).string());
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void TemporaryFolder::Put(std::string_view name, std::string_view content) const {
    // Missing parent folders are not created, so a name such as a/b throws unless a exists.
    std::ofstream stream(_path / name, std::ios::binary | std::ios::trunc);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!stream) {
        throw std::runtime_error("cannot write " + (_path / name).string());
    }
}

}  // namespace brickfall

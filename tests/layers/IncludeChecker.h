#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/layers/LayerTable.h"

namespace brickfall::testing {

// Reads every #include "..." of the sources under a project root that names one of the
// project's own files and reports each one the layer table does not allow, as
// "file:line: ..." lines.
class IncludeChecker {
public:
    IncludeChecker(std::filesystem::path root, const LayerTable& table);

    // The source folders to read, relative to the root (the table's top folders).
    std::vector<std::string> Violations(const std::vector<std::string>& folders) const;

private:
    void CheckFile(const std::filesystem::path& file, std::vector<std::string>& out) const;
    std::string Relative(const std::filesystem::path& file) const;

    std::filesystem::path _root;
    const LayerTable& _table;
};

}  // namespace brickfall::testing

/*
 * Walks source folders and tests each project include it finds against the layer table. Violations
 * hands the files to CheckFile one by one, and both add to a single list, so a run reports all the
 * faults it meets rather than stopping at the first.
 */
#include "tests/layers/IncludeChecker.h"

#include <fstream>
#include <regex>

namespace brickfall::testing {

namespace {

bool IsSource(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp";
}

}  // namespace

// The table is kept by reference and must outlive the checker.
IncludeChecker::IncludeChecker(std::filesystem::path root, const LayerTable& table)
    : _root(std::move(root)), _table(table) {}

std::vector<std::string> IncludeChecker::Violations(const std::vector<std::string>& folders) const {
    std::vector<std::string> out;
    for (const std::string& folder : folders) {
        // The directory iterator throws on a missing folder, so such a folder is skipped.
        if (!std::filesystem::is_directory(_root / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_root / folder)) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                CheckFile(entry.path(), out);
            }
        }
    }
    return out;
}

std::string IncludeChecker::Relative(const std::filesystem::path& file) const {
    // The generic form uses '/' on Windows too, which the folder match in LayerTable depends on.
    return file.lexically_relative(_root).generic_string();
}

void IncludeChecker::CheckFile(const std::filesystem::path& file,
                               std::vector<std::string>& out) const {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    const std::string path = Relative(file);
    const auto from = _table.LayerOf(path);
    if (!from) {
        out.push_back(path + ":1: is in no layer of the table");
        return;
    }
    std::ifstream stream(file);
    int lineNumber = 0;
    for (std::string line; std::getline(stream, line);) {
        ++lineNumber;
        std::smatch match;
        // Headers are looked up from the root only, so a name that isn't found there, such as a
        // library header in quotes, is ignored.
        if (!std::regex_search(line, match, include) ||
            !std::filesystem::exists(_root / match[1].str())) {
            continue;
        }
        const std::string header = match[1].str();
        const auto to = _table.LayerOf(header);
        if (!to || !_table.Allows(*from, *to)) {
            out.push_back(path + ":" + std::to_string(lineNumber) + ": includes " + header + " (" +
                          *from + " -> " + to.value_or("no layer") + " is not in layers.txt)");
        }
    }
}

}  // namespace brickfall::testing

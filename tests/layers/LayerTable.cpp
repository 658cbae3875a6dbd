/*
 * Parses a text table of layers and answers which layer a path belongs to and whether one layer
 * may include another. Parse hands the rows to AddRow, stops at the first bad one, and then has
 * CloseOverUses widen the direct lists into full sets. Those sets serve Allows, while LayerOf
 * works from the folders alone.
 */
#include "tests/layers/LayerTable.h"

#include <sstream>

namespace brickfall::testing {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The '/' check keeps folder "a" from claiming "ab/File.h". The size test comes first so that the
// index stays in range; it also means a folder isn't inside itself.
bool IsInside(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

// A last column with nothing after its bar is dropped: "a | b |" gives two columns and is refused,
// which is why an empty list is written "-".
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::istringstream stream(line);
    for (std::string column; std::getline(stream, column, '|');) {
        columns.push_back(column);
    }
    return columns;
}

}  // namespace

std::optional<LayerTable> LayerTable::Parse(std::string_view text, std::string& error) {
    LayerTable table;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // Only a '#' in the very first place marks a comment; a line of spaces counts as a row and
        // is refused.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!table.AddRow(line, error)) {
            return std::nullopt;
        }
    }
    table.CloseOverUses();
    return table;
}

// "layer | folders | may include", the last a list of layers listed above, or "-".
bool LayerTable::AddRow(const std::string& line, std::string& error) {
    const std::vector<std::string> columns = Columns(line);
    const std::vector<std::string> names =
        columns.empty() ? std::vector<std::string>{} : Words(columns[0]);
    if (columns.size() != 3 || names.size() != 1) {
        error = "a row is 'layer | folders | may include': '" + line + "'";
        return false;
    }
    const std::string& name = names.front();
    if (_layers.count(name)) {
        error = "layer '" + name + "' is listed twice";
        return false;
    }
    Layer layer{Words(columns[1]), {}};
    for (const std::string& used : Words(columns[2])) {
        if (used == "-") {
            continue;
        }
        // The row's own layer isn't stored yet, so a layer can name neither itself nor a later
        // one, and the table can't hold a cycle.
        if (!_layers.count(used)) {
            error = "layer '" + name + "' may include '" + used +
                    "', which is not a layer listed above it";
            return false;
        }
        layer.uses.push_back(used);
    }
    if (layer.folders.empty()) {
        error = "layer '" + name + "' has no folder";
        return false;
    }
    // Stored only after all checks have passed, so a refused row leaves the table as it was.
    _order.push_back(name);
    _layers.emplace(name, std::move(layer));
    _rows.push_back(line);
    return true;
}

// Rows only name layers above them, so one pass in table order closes every list.
void LayerTable::CloseOverUses() {
    for (const std::string& name : _order) {
        std::set<std::string>& reachable = _reachable[name];
        for (const std::string& used : _layers.at(name).uses) {
            reachable.insert(used);
            // With b using a, and c using b, b's set is already {a} when c is reached, so c gets
            // {a, b}.
            reachable.insert(_reachable[used].begin(), _reachable[used].end());
        }
    }
}

std::optional<std::string> LayerTable::LayerOf(std::string_view path) const {
    std::optional<std::string> best;
    std::size_t bestLength = 0;
    for (const auto& [name, layer] : _layers) {
        for (const std::string& folder : layer.folders) {
            // The strict comparison means that if two layers list the same folder, the one whose
            // name sorts first keeps it.
            if (folder.size() > bestLength && IsInside(path, folder)) {
                best = name;
                bestLength = folder.size();
            }
        }
    }
    return best;
}

bool LayerTable::Allows(const std::string& from, const std::string& to) const {
    if (from == to) {
        return true;
    }
    const auto found = _reachable.find(from);
    // A layer name that isn't in the table reaches nothing but itself.
    return found != _reachable.end() && found->second.count(to) > 0;
}

}  // namespace brickfall::testing

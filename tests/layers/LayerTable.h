#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brickfall::testing {

// The table of layers in layers.txt: each layer's folders and the layers it may include.
class LayerTable {
public:
    // Reads the table; on a fault, returns none and says which line was wrong in `error`.
    static std::optional<LayerTable> Parse(std::string_view text, std::string& error);

    // The layer of the longest listed folder holding `path` (relative, '/'-separated).
    std::optional<std::string> LayerOf(std::string_view path) const;
    // Whether a file of `from` may include a header of `to`: the same layer, or one reachable
    // through the "may include" lists.
    bool Allows(const std::string& from, const std::string& to) const;
    // The table's rows as written, without comments: what the README shows.
    const std::vector<std::string>& rows() const { return _rows; }

private:
    struct Layer {
        std::vector<std::string> folders;
        std::vector<std::string> uses;
    };

    bool AddRow(const std::string& line, std::string& error);
    void CloseOverUses();

    std::vector<std::string> _order;
    std::map<std::string, Layer> _layers;
    std::map<std::string, std::set<std::string>> _reachable;
    std::vector<std::string> _rows;
};

}  // namespace brickfall::testing

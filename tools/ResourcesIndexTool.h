#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace brickfall {

// The command line of tools/resources_index:
//   resources_index ASSETS_DIR [INDEX]
// writes the resources database of ASSETS_DIR to the asset path INDEX (default
// "resources", so ASSETS_DIR/resources.json). Exit status 0 when written, 1 when not, 2 for
// a wrong command line.
class ResourcesIndexTool {
public:
    static constexpr int kFailed = 1;
    static constexpr int kUsageError = 2;

    static int Main(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
    static std::string Usage();
};

}  // namespace brickfall

/*
 * Turns a command line into one index write. Main checks the argument count, lets ResourcesIndexer
 * do the work, then sends notes and errors to err and the success line to out.
 */
#include "tools/ResourcesIndexTool.h"

#include <ostream>

#include "tools/ResourcesIndexer.h"

namespace brickfall {

std::string ResourcesIndexTool::Usage() {
    return "usage: resources_index ASSETS_DIR [INDEX]\n"
           "  writes the index of ASSETS_DIR's assets to INDEX, an asset path in it\n"
           "  (default: resources, the file ASSETS_DIR/resources.json)\n";
}

int ResourcesIndexTool::Main(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err) {
    if (arguments.empty() || arguments.size() > 2 || arguments.front().empty()) {
        err << Usage();
        return kUsageError;
    }
    const std::string index =
        arguments.size() == 2 ? arguments[1] : ResourcesIndexer::kDefaultIndex;
    const ResourcesIndexer::Result result = ResourcesIndexer(arguments[0]).Write(index);
    // Notes come before the outcome is checked, so files left out are named even when the write
    // then fails.
    for (const std::string& note : result.notes) {
        err << "resources_index: " << note << "\n";
    }
    // A set index means it was written; Write clears it on failure.
    if (!result.index) {
        err << "resources_index: " << result.error << "\n";
        return kFailed;
    }
    out << "indexed " << result.index->assets.size() << " assets in " << arguments[0] << "/"
        << index << ".json\n";
    return 0;
}

}  // namespace brickfall

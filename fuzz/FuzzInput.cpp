/*
 * Makes one scratch folder per process and writes inputs into it, replacing a file of the same
 * name.
 */
#include "fuzz/FuzzInput.h"

#include <unistd.h>
#include <fstream>

namespace brickfall {

const std::filesystem::path& FuzzInput::Scratch() {
    // Built on the first call only; the process id in the name keeps targets running side by side
    // apart.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                           ("brickfall-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

std::filesystem::path FuzzInput::Put(std::string_view name, std::string_view text) {
    const std::filesystem::path file = Scratch() / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, before the path is returned to a
    // caller that will read the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

}  // namespace brickfall

#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Bitmap.h"

namespace brickfall {

// Screenshots on disk.
class PngWriter {
public:
    // False, with `error` naming the file and the cause, when it cannot be written.
    static bool Write(const std::filesystem::path& path, const Bitmap& bitmap, std::string& error);
};

}  // namespace brickfall

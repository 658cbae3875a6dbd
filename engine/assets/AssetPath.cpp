/*
 * Checks designer asset paths step by step and maps them to and from ".json" files. FileOf refuses
 * whatever IsValid refuses; PathOf works on the text of the two paths alone and checks nothing.
 */
#include "engine/assets/AssetPath.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace brickfall {
namespace {

bool IsPlainNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

bool IsPlainStep(std::string_view step) {
    return !step.empty() && step != "." && step != ".." &&
           std::all_of(step.begin(), step.end(), IsPlainNameCharacter);
}

}  // namespace

bool AssetPath::IsValid(std::string_view path) {
    while (true) {
        const std::size_t slash = path.find('/');
        if (!IsPlainStep(path.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        // Drops the step just checked and its slash. "a//b" and "a/" both leave an empty step,
        // which IsPlainStep refuses.
        path.remove_prefix(slash + 1);
    }
}

std::optional<std::filesystem::path> AssetPath::FileOf(const std::filesystem::path& root,
                                                       std::string_view path) {
    if (!IsValid(path)) {
        return std::nullopt;
    }
    // The extension is appended, not replaced, so "a.b" becomes "a.b.json" and PathOf gives "a.b"
    // back.
    return root / (std::string(path) + ".json");
}

std::string AssetPath::PathOf(const std::filesystem::path& root,
                              const std::filesystem::path& file) {
    std::filesystem::path relative = file.lexically_relative(root);
    relative.replace_extension();
    return relative.generic_string();
}

}  // namespace brickfall

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brickfall {

// One file whose writes are all-or-nothing: a crash or a full disk mid-write leaves the
// previous content in place, and the content before that is kept in "<path>.bak".
class AtomicFile {
public:
    static constexpr int kKeptDamagedCopies = 3;

    explicit AtomicFile(std::filesystem::path path);

    // Replaces the content. On failure logs one error and leaves the file as it was, unless
    // only the last step failed: flushing the folder, after which the new content may not
    // survive a power cut.
    [[nodiscard]] bool Write(std::string_view content) const;
    // The same without the log line: on failure `error` says why, for a caller that retries
    // and logs once.
    [[nodiscard]] bool Write(std::string_view content, std::string& error) const;

    // The content of the file, else of the backup, whichever isUsable accepts first.
    // Candidates that exist but are unreadable or rejected are moved to "<their path>.corrupt"
    // so the next write cannot turn them into the backup; the copies kept before move on to
    // ".corrupt.1" and ".corrupt.2" (the last kKeptDamagedCopies, newest first). Also clears
    // temporary files left by writes that were interrupted.
    [[nodiscard]] std::optional<std::string> Read(
        const std::function<bool(std::string_view)>& isUsable) const;

    const std::filesystem::path& path() const { return _path; }
    const std::filesystem::path& backupPath() const { return _backupPath; }
    static std::filesystem::path QuarantinePathOf(const std::filesystem::path& file);

private:
    std::filesystem::path _path;
    std::filesystem::path _backupPath;
};

}  // namespace brickfall

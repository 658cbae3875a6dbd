/*
 * Saves a file by replacing it whole and reads it back with a fallback. Write puts the content in
 * a temporary beside the file, flushes it, keeps the current file as the ".bak" backup, renames
 * the temporary into place and flushes the folder. Read clears leftover temporaries, then tries
 * the file and its backup in turn, moving an unusable one aside as ".corrupt". The helpers report
 * failures as std::system_error, which Write turns into a message. Read must not overlap a Write
 * of the same file, as it would delete that write's temporary.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"

namespace brickfall {
namespace {

namespace fs = std::filesystem;

// mkstemp requires the name to end in these six characters and replaces them with its own.
constexpr std::string_view kUniqueSuffix = "XXXXXX";

[[noreturn]] void ThrowSystemError(int error, std::string_view step) {
    throw std::system_error(error, std::generic_category(), std::string(step));
}

// Call this straight after the failed system call, before anything else can change errno.
[[noreturn]] void ThrowLastSystemError(std::string_view step) {
    ThrowSystemError(errno, step);
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// A bare file name has an empty parent path, which cannot be opened as a folder, so "." stands in
// for it.
fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Temporaries sit next to their file so the final rename never crosses file systems.
std::string TemporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp";
}

// Runs the step and deletes the temporary only if it throws; the exception then goes on to the
// caller.
template <typename Step>
void RemoveOnFailure(const fs::path& temporary, Step step) {
    try {
        step();
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void Rename(const fs::path& from, const fs::path& to, std::string_view step) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        ThrowLastSystemError(step);
    }
}

// Returns 0 or the error code.
int SyncRetryingOnInterrupt(int descriptor) {
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

void WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowLastSystemError("writing the temporary file");
        }
        // write may take only part of the data: if 4 of 10 bytes were written, the next round
        // sends the remaining 6.
        content.remove_prefix(static_cast<size_t>(written));
    }
}

void WriteSyncAndClose(int descriptor, std::string_view content) {
    try {
        WriteAll(descriptor, content);
        // The data must reach storage before the later rename, or a power cut could leave the new
        // name on an incomplete file.
        if (const int error = SyncRetryingOnInterrupt(descriptor)) {
            ThrowSystemError(error, "flushing the temporary file");
        }
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    // Outside the try block, so a failing close is reported without closing the descriptor a
    // second time.
    if (::close(descriptor) != 0) {
        ThrowLastSystemError("closing the temporary file");
    }
}

int CreateUniqueFile(std::string& pattern) {
    // mkstemp writes the chosen name into the caller's string, which is how callers learn it.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        ThrowLastSystemError("creating a temporary file");
    }
    return descriptor;
}

std::string TemporaryPatternFor(const fs::path& file) {
    // For "save.json" this gives "./save.json.tmpXXXXXX".
    return (FolderOf(file) / (TemporaryPrefix(file) + std::string(kUniqueSuffix))).string();
}

fs::path WriteTemporaryNextTo(const fs::path& file, std::string_view content) {
    std::string name = TemporaryPatternFor(file);
    const int descriptor = CreateUniqueFile(name);
    RemoveOnFailure(name, [&] { WriteSyncAndClose(descriptor, content); });
    return name;
}

// A free unique name: link() refuses to replace an existing file.
fs::path ReserveTemporaryName(const fs::path& file) {
    std::string name = TemporaryPatternFor(file);
    ::close(CreateUniqueFile(name));
    ::unlink(name.c_str());
    return name;
}

std::string ReadAll(int descriptor, std::string_view step) {
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) {
            return content;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowLastSystemError(step);
        }
        content.append(buffer, static_cast<size_t>(count));
    }
}

// nullopt when the file does not exist.
std::optional<std::string> ReadWholeFile(const fs::path& file, std::string_view step) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        ThrowLastSystemError(step);
    }
    std::string content;
    try {
        content = ReadAll(descriptor, step);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    ::close(descriptor);
    return content;
}

// Storage without hard links (such as FAT memory cards) gets a copy instead.
bool HardLinksUnsupported(int error) {
    constexpr int kErrors[] = {EPERM, EXDEV, EMLINK, ENOTSUP, EOPNOTSUPP, ENOSYS};
    return std::find(std::begin(kErrors), std::end(kErrors), error) != std::end(kErrors);
}

// A temporary holding the current content, or nullopt when there is no current file.
std::optional<fs::path> SnapshotOf(const fs::path& file) {
    const fs::path name = ReserveTemporaryName(file);
    // A hard link gives the current content a second name without copying it. The file itself
    // stays in place until the new one is renamed over it.
    if (::link(file.c_str(), name.c_str()) == 0) {
        return name;
    }
    // Nothing has been saved yet, so there is nothing to back up.
    if (errno == ENOENT) {
        return std::nullopt;
    }
    if (!HardLinksUnsupported(errno)) {
        ThrowLastSystemError("linking the backup");
    }
    const std::optional<std::string> content = ReadWholeFile(file, "copying the backup");
    if (!content) {
        return std::nullopt;
    }
    return WriteTemporaryNextTo(file, *content);
}

void KeepAsBackup(const fs::path& file, const fs::path& backup) {
    if (const std::optional<fs::path> snapshot = SnapshotOf(file)) {
        // The snapshot replaces the old backup in a single rename, so there is no moment without a
        // backup once one exists.
        RemoveOnFailure(*snapshot, [&] { Rename(*snapshot, backup, "replacing the backup"); });
    }
}

void SyncFolder(const fs::path& folder) {
    // The renames are entries in the folder, so the folder needs a flush of its own.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowLastSystemError("opening the folder");
    }
    const int error = SyncRetryingOnInterrupt(descriptor);
    ::close(descriptor);
    // Some file systems cannot flush folders; the renames are then as durable as they get.
    if (error != 0 && error != EINVAL) {
        ThrowSystemError(error, "flushing the folder");
    }
}

// The older damaged copies move one place down (".corrupt" to ".corrupt.1" and so on), the
// oldest beyond the kept few is dropped, so a new damaged file never costs the last one.
void MakeRoomAside(const fs::path& aside) {
    const auto copy = [&](int age) {
        return age == 0 ? aside : fs::path(aside) += "." + std::to_string(age);
    };
    std::error_code ignored;
    fs::remove_all(copy(AtomicFile::kKeptDamagedCopies - 1), ignored);
    // Goes from the oldest to the newest so that each target name has just been vacated. With
    // three copies kept, ".corrupt.2" is removed, ".corrupt.1" becomes ".corrupt.2" and ".corrupt"
    // becomes ".corrupt.1". Errors are ignored because some of these copies may not exist.
    for (int age = AtomicFile::kKeptDamagedCopies - 2; age >= 0; --age) {
        fs::rename(copy(age), copy(age + 1), ignored);
    }
}

void Quarantine(const fs::path& file, std::string_view reason) {
    const fs::path aside = AtomicFile::QuarantinePathOf(file);
    MakeRoomAside(aside);
    if (std::rename(file.c_str(), aside.c_str()) != 0) {
        // Saved at once, as building the message may change errno.
        const int error = errno;
        Log::Error("Could not move damaged file " + Quoted(file) + " aside as " + Quoted(aside) +
                   ": " + std::generic_category().message(error));
        return;
    }
    Log::Warning("Kept damaged file " + Quoted(file) + " aside as " + Quoted(aside) + " (" +
                 std::string(reason) + ")");
}

std::optional<std::string> ReadCandidate(const fs::path& candidate,
                                         const std::function<bool(std::string_view)>& isUsable) {
    try {
        std::optional<std::string> content = ReadWholeFile(candidate, "reading");
        // A missing file is returned as nullopt without being quarantined; only unusable content
        // or a failed read moves it aside.
        if (!content || isUsable(*content)) {
            return content;
        }
        Quarantine(candidate, "unusable content");
    } catch (const std::system_error& failure) {
        Quarantine(candidate, failure.code().message());
    }
    return std::nullopt;
}

void RemoveLeftoverTemporaries(const fs::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(file), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The exact length spares other files that share the prefix: for "save.json" only names of
        // 13 + 6 = 19 characters match.
        if (name.size() == prefix.size() + kUniqueSuffix.size() && name.starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

}  // namespace

// The backup path is built from _path, so _path must be declared before it in the class.
AtomicFile::AtomicFile(std::filesystem::path path)
    : _path(std::move(path)), _backupPath(fs::path(_path) += ".bak") {}

std::filesystem::path AtomicFile::QuarantinePathOf(const std::filesystem::path& file) {
    return fs::path(file) += ".corrupt";
}

bool AtomicFile::Write(std::string_view content) const {
    std::string error;
    if (!Write(content, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

bool AtomicFile::Write(std::string_view content, std::string& error) const {
    try {
        const fs::path temporary = WriteTemporaryNextTo(_path, content);
        // Covers both the backup and the final rename: if either fails, the temporary goes and the
        // current file stays as it was.
        RemoveOnFailure(temporary, [&] {
            KeepAsBackup(_path, _backupPath);
            Rename(temporary, _path, "replacing the file");
        });
        // A failure here still returns false, although the new content is already in place under
        // its name.
        SyncFolder(FolderOf(_path));
        return true;
    } catch (const std::system_error& failure) {
        error = "Could not save " + Quoted(_path) + ": " + failure.what();
        return false;
    }
}

std::optional<std::string> AtomicFile::Read(
    const std::function<bool(std::string_view)>& isUsable) const {
    RemoveLeftoverTemporaries(_path);
    // The file comes first because it is the newer of the two; the backup is read only when the
    // file is missing or was rejected.
    for (const fs::path* candidate : {&_path, &_backupPath}) {
        if (std::optional<std::string> content = ReadCandidate(*candidate, isUsable)) {
            return content;
        }
    }
    return std::nullopt;
}

}  // namespace brickfall

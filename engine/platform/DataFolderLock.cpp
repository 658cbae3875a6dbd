/*
 * Guards a data folder with a non-blocking flock on a file inside it. Acquire opens the file,
 * tries the lock, and only as the holder writes its process id there; a process that loses reads
 * that id for its error message. The lock lasts as long as the open descriptor, which the returned
 * object owns.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace brickfall {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// The holder's process id, written into the file so the message can name it.
std::string HolderOf(int descriptor) {
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
    const std::string_view pid(text, read > 0 ? static_cast<std::size_t>(read) : 0);
    return pid.empty() ? "another process" : "process " + std::string(pid);
}

void WriteOwnPid(int descriptor) {
    const std::string pid = std::to_string(::getpid());
    // Emptied first, or a shorter id would keep old digits: 812 written over 40961 would read
    // 81261.
    if (::ftruncate(descriptor, 0) == 0) {
        static_cast<void>(::pwrite(descriptor, pid.data(), pid.size(), 0));
    }
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
    const std::filesystem::path file = folder / kLockFile;
    // No O_TRUNC, since the file may hold a running holder's id. O_CLOEXEC keeps programs started
    // by the game from inheriting the descriptor, and the lock with it.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = "can't lock the data folder " + folder.string() + ": " + Reason(errno);
        return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls that build the message can change errno.
        const int reason = errno;
        error = reason == EWOULDBLOCK
                    ? "the data folder " + folder.string() + " is in use by " +
                          HolderOf(descriptor) +
                          " (another brickfall); close it or pass another --data-dir"
                    : "can't lock the data folder " + folder.string() + ": " + Reason(reason);
        ::close(descriptor);
        return nullptr;
    }
    WriteOwnPid(descriptor);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() {
    ::close(_descriptor);
}

}  // namespace brickfall

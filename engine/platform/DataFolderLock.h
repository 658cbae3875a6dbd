#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace brickfall {

// One running game per data folder: two would delete each other's temporary files and
// overwrite each other's saves. The lock is an advisory lock on "brickfall.lock" in the
// folder, held while this object lives and dropped by the system if the process dies.
class DataFolderLock {
public:
    static constexpr const char* kLockFile = "brickfall.lock";

    // None when another process holds the folder, or the lock file can't be made; `error`
    // then says which, naming the folder.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor;
};

}  // namespace brickfall

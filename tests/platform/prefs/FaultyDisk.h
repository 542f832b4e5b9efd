#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace testing_support {

// Stands in front of SQLite's default file layer while it lives, and makes the files of one folder
// behave as on a full disk, a folder that takes no new files, or a folder the process may not
// open. Works the same for root, for whom permission bits mean nothing. One at a time.
class FaultyDisk {
  public:
    explicit FaultyDisk(std::filesystem::path folder);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // From now on the folder may grow by `room` bytes more; past that, writes fail as on a full disk.
    void fillUp(std::uintmax_t room = 0);
    void freeSpace();
    // New files cannot be made in the folder (existing ones open as they are).
    void refuseNewFiles(bool refuse);
    // Every file in the folder fails to open, as without permission.
    void denyAccess(bool deny);

    std::uintmax_t folderBytes() const;
};

}  // namespace testing_support

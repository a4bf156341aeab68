// The recent-files list of the File menu: most recent first, a file opened
// again moves to the front, the oldest drops out when the list is full.
// Entries are file system paths (UTF-8). A file that has gone missing stays
// in the list until opening it fails and the caller removes it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

class RecentFileList {
public:
    static constexpr std::size_t kDefaultCapacity = 4;

    explicit RecentFileList(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    std::size_t Capacity() const { return capacity_; }
    std::size_t Count() const { return files_.size(); }
    bool Empty() const { return files_.empty(); }
    const std::vector<std::string>& Files() const { return files_; }
    // The entry at `index` (0 the most recent), empty when there is none.
    const std::string& File(std::size_t index) const;

    // Puts the file at the front. A relative path is made absolute and "." and
    // ".." are resolved first, so that one file is listed once.
    void Add(const std::string& path);
    void Remove(std::size_t index);
    void Clear() { files_.clear(); }

    // Replaces the list with stored entries, in order: empty entries and
    // repeats are left out and the list is cut to its capacity.
    void Assign(const std::vector<std::string>& files);

private:
    std::size_t capacity_;
    std::vector<std::string> files_;
};

}  // namespace qv

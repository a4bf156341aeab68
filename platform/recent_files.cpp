/*
 * Keeps a bounded list of paths without repeats, newest first. Add normalises a path before
 * comparing it, while Assign takes stored entries as they are spelt.
 */
#include "platform/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qv {

namespace {

// Works on the text of the path alone, so missing files are fine and symbolic links stay
// unresolved.
std::string FullPath(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec)
        return path;
    return full.lexically_normal().string();
}

}  // namespace

const std::string& RecentFileList::File(std::size_t index) const
{
    // Static, so the returned reference stays valid.
    static const std::string none;
    return index < files_.size() ? files_[index] : none;
}

void RecentFileList::Add(const std::string& path)
{
    if (path.empty() || capacity_ == 0)
        return;
    std::string full = FullPath(path);
    auto found = std::find(files_.begin(), files_.end(), full);
    // With capacity 4, adding c to a, b, c, d gives c, a, b, d; nothing drops out.
    if (found != files_.end())
        files_.erase(found);
    files_.insert(files_.begin(), full);
    if (files_.size() > capacity_)
        files_.resize(capacity_);
}

void RecentFileList::Remove(std::size_t index)
{
    if (index < files_.size())
        files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecentFileList::Assign(const std::vector<std::string>& files)
{
    files_.clear();
    for (const std::string& file : files) {
        if (files_.size() >= capacity_)
            break;
        if (file.empty() || std::find(files_.begin(), files_.end(), file) != files_.end())
            continue;
        files_.push_back(file);
    }
}

}  // namespace qv

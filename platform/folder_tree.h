// A folder and what lies below it, read in one go for the folder trees of
// the parts library.
//
// Paths are the file system's own bytes (UTF-8). Every entry carries its
// absolute path, so nothing needs the process's current folder, which is
// never changed. Names beginning with "." (hidden folders and files) are
// left out. A symbolic link to a folder is followed, also out of the root,
// unless it leads back to a folder on the way to it from "/" (a loop, which
// is left out: a link to "/" or to a folder holding the root would list the
// file system); a dangling link is left out. Folders that cannot be read are
// listed without their contents. A folder whose contents were not listed
// whole, because of the limits of FolderTreeOptions, says so (`cut`).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

// Why a folder's contents were not listed whole.
enum class FolderCut {
    none,
    entries,  // the most entries were reached: what sorts after them is left out
    depth,    // the folder lies at the deepest level read: its contents are left out
};

struct FolderEntry {
    std::string name;  // the entry's own name (for the root: its absolute path)
    std::string path;  // absolute
    bool isFolder = false;
    std::vector<FolderEntry> children;  // folders only, sorted by name
    FolderCut cut = FolderCut::none;    // folders only
};

struct FolderTreeOptions {
    // Which files to list (by name); none when empty.
    std::function<bool(const std::string& name)> acceptFile;
    // How deep below the root folders are read; deeper ones are listed
    // without their contents.
    int maxDepth = 100;
    // The most entries listed in all; the rest are left out.
    int maxEntries = 50000;
};

// Reads the tree under `root` (made absolute, lexically normalised). The
// root entry holds the root's absolute path as both name and path. False
// when the root is not a folder that can be read: the root entry then has
// no children.
bool ListFolderTree(const std::string& root, const FolderTreeOptions& options, FolderEntry* tree);

}  // namespace qv

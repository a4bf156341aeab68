#include "platform/folder_tree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace qv {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

struct Walk {
    const FolderTreeOptions& options;
    std::set<FolderId> onTheWay;  // the folders from the root down to the one read
    int entries = 0;
};

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The names in the folder, without "." and "..", or false when it cannot be
// opened.
bool ReadNames(const std::string& folder, std::vector<std::string>* names)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        names->push_back(name);
    }
    ::closedir(dir);
    std::sort(names->begin(), names->end());
    return true;
}

// Whether the folder entry `name` of a folder read would be listed: not
// hidden, a folder (through a link too), or a file the options accept. `st`
// receives its status.
bool IsListed(const Walk& walk, const std::string& path, const std::string& name, struct stat* st)
{
    if (name.empty() || name[0] == '.')
        return false;
    // Follows a symbolic link; a dangling one is left out.
    if (::stat(path.c_str(), st) != 0)
        return false;
    if (S_ISDIR(st->st_mode))
        return true;
    return S_ISREG(st->st_mode) && walk.options.acceptFile && walk.options.acceptFile(name);
}

// Whether anything of `names` from `from` on would be listed.
bool AnyListed(const Walk& walk, const FolderEntry& folder, const std::vector<std::string>& names, std::size_t from)
{
    for (std::size_t i = from; i < names.size(); ++i) {
        struct stat st {};
        if (IsListed(walk, JoinPath(folder.path, names[i]), names[i], &st))
            return true;
    }
    return false;
}

void ReadFolder(Walk& walk, FolderEntry* folder, int depth)
{
    std::vector<std::string> names;
    if (!ReadNames(folder->path, &names))
        return;
    if (depth >= walk.options.maxDepth) {
        if (AnyListed(walk, *folder, names, 0))
            folder->cut = FolderCut::depth;
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The limit reached: what is left of this folder (and of every
        // folder on the way here) is not listed, and the tree says so.
        if (walk.entries >= walk.options.maxEntries) {
            if (AnyListed(walk, *folder, names, i))
                folder->cut = FolderCut::entries;
            return;
        }
        const std::string& name = names[i];
        const std::string path = JoinPath(folder->path, name);
        struct stat st {};
        if (!IsListed(walk, path, name, &st))
            continue;
        FolderEntry child;
        child.name = name;
        child.path = path;
        if (S_ISDIR(st.st_mode)) {
            // A link back to a folder on the way here would never end.
            const FolderId id{st.st_dev, st.st_ino};
            if (!walk.onTheWay.insert(id).second)
                continue;
            child.isFolder = true;
            ++walk.entries;
            ReadFolder(walk, &child, depth + 1);
            walk.onTheWay.erase(id);
        } else {
            ++walk.entries;
        }
        folder->children.push_back(std::move(child));
    }
}

std::string AbsoluteFolder(const std::string& root)
{
    std::error_code error;
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(root), error);
    if (error)
        p = std::filesystem::path(root);
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace

bool ListFolderTree(const std::string& root, const FolderTreeOptions& options, FolderEntry* tree)
{
    *tree = FolderEntry{};
    tree->path = root.empty() ? std::string() : AbsoluteFolder(root);
    tree->name = tree->path;
    tree->isFolder = true;
    struct stat st {};
    if (tree->path.empty() || ::stat(tree->path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    std::vector<std::string> probe;
    if (!ReadNames(tree->path, &probe))
        return false;
    Walk walk{options, {}, 0};
    // The way to the root starts at "/": a link to a folder that holds the
    // root leads back to it.
    for (std::string on = tree->path;;) {
        struct stat above {};
        if (::stat(on.c_str(), &above) == 0)
            walk.onTheWay.insert(FolderId{above.st_dev, above.st_ino});
        const std::string::size_type slash = on.rfind('/');
        if (on == "/" || slash == std::string::npos)
            break;
        on = slash == 0 ? "/" : on.substr(0, slash);
    }
    ReadFolder(walk, tree, 0);
    return true;
}

}  // namespace qv

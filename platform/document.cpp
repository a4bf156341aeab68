/*
 * Setting a document's path also replaces its title, even one given through SetTitle.
 */
#include "platform/document.h"

#include "platform/paths.h"

namespace qv {

void Document::SetPathName(const std::string& path)
{
    path_ = path;
    if (path.empty()) {
        title_ = kUntitledTitle;
        return;
    }
    std::string::size_type slash = path.find_last_of('/');
    // "/a/b.x" has its last slash at 2, so the name is "b.x"; without a slash the whole path is.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    title_ = Cp932FromFileSystemPath(name);
}

}  // namespace qv

/*
 * Cuts the path while it is still file system bytes, then converts only the name to CP932.
 */
#include "platform/file_name_label.h"

#include "platform/cp932_literal.h"
#include "platform/paths.h"

std::string FileNameLabel(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    // "/a/b.dxf" gives "b.dxf"; "/a/" gives an empty name.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return "「"_cp932 + qv::Cp932FromFileSystemPath(name) + "」\n"_cp932;
}

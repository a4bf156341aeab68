/*
 * Puts the last component of a path in Japanese brackets with a line feed after it, all in CP932.
 */
#include "exchange/file_name_label.h"

#include "platform/cp932.h"
#include "platform/paths.h"

std::string FileNameLabel(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return qv::Utf8ToCp932("「") + qv::Cp932FromFileSystemPath(name) + qv::Utf8ToCp932("」\n");
}

/*
 * Builds CP932 message pieces; the literals are converted from UTF-8 so that they join the
 * converted file name in one encoding.
 */
#include "exchange/exchange_messages.h"

#include "platform/cp932.h"
#include "platform/paths.h"

std::string ExchangeFileLabel(const std::string& path)
{
    // Only '/' separates folders: "a/b.dxf" gives "b.dxf", and a path without one is taken whole.
    const std::string::size_type slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return qv::Utf8ToCp932("「") + qv::Cp932FromFileSystemPath(name) + qv::Utf8ToCp932("」\n");
}

std::string WriteFailureCause(qv::FileError cause)
{
    switch (cause) {
    case qv::FileError::accessDenied: return qv::Utf8ToCp932("書き込みが許可されていません。");
    case qv::FileError::diskFull: return qv::Utf8ToCp932("ディスクの空きが足りません。");
    case qv::FileError::fileNotFound:
    case qv::FileError::badPath: return qv::Utf8ToCp932("保存先のフォルダが見つかりません。");
    default: return "";
    }
}

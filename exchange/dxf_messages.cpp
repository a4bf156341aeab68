#include "exchange/dxf_messages.h"

#include "platform/cp932.h"
#include "platform/paths.h"

namespace {

// "「name」" and a line feed: the file's name as the dialogs show it.
std::string Named(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return qv::Utf8ToCp932("「") + qv::Cp932FromFileSystemPath(name) + qv::Utf8ToCp932("」\n");
}

}  // namespace

std::string DxfOpenErrorMessage(const std::string& path)
{
    return Named(path) + qv::Utf8ToCp932("ＤＸＦファイルを開けません。");
}

std::string DxfNoEntitiesMessage(const std::string& path)
{
    return Named(path) + qv::Utf8ToCp932("ＤＸＦファイルに図形のデータ（ENTITIES セクション）がありません。");
}

std::string DxfDamagedMessage(const std::string& path, int line)
{
    return Named(path) + qv::Utf8ToCp932("ＤＸＦファイルが壊れています（" + std::to_string(line) + " 行目）。");
}

std::string DxfOutOfMemoryMessage(const std::string& path)
{
    return Named(path) + qv::Utf8ToCp932("メモリが足りないため、ＤＸＦファイルを読み込めません。");
}

std::string DxfWriteErrorMessage(const std::string& path, qv::FileError cause, const std::string& keptCopy)
{
    const bool notMade = cause == qv::FileError::accessDenied || cause == qv::FileError::fileNotFound ||
                         cause == qv::FileError::badPath || cause == qv::FileError::sharingViolation;
    std::string text = qv::Utf8ToCp932(notMade ? "ＤＸＦファイルの書き込みオープンエラー！" : "ＤＸＦファイルの書き込みエラー！");
    std::string named = Named(path);
    named.pop_back();  // the cause follows on a line of its own
    return qv::FailedWriteMessage(text + "\n" + named, cause, keptCopy);
}

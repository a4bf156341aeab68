#include "exchange/dxf_messages.h"

#include "exchange/file_name_label.h"

#include "platform/cp932.h"
#include "platform/paths.h"


std::string DxfOpenErrorMessage(const std::string& path)
{
    return FileNameLabel(path) + qv::Utf8ToCp932("ＤＸＦファイルを開けません。");
}

std::string DxfNoEntitiesMessage(const std::string& path)
{
    return FileNameLabel(path) + qv::Utf8ToCp932("ＤＸＦファイルに図形のデータ（ENTITIES セクション）がありません。");
}

std::string DxfDamagedMessage(const std::string& path, int line)
{
    return FileNameLabel(path) + qv::Utf8ToCp932("ＤＸＦファイルが壊れています（" + std::to_string(line) + " 行目）。");
}

std::string DxfOutOfMemoryMessage(const std::string& path)
{
    return FileNameLabel(path) + qv::Utf8ToCp932("メモリが足りないため、ＤＸＦファイルを読み込めません。");
}

std::string DxfWriteErrorMessage(const std::string& path, qv::FileError cause, const std::string& keptCopy)
{
    const bool notMade = cause == qv::FileError::accessDenied || cause == qv::FileError::fileNotFound ||
                         cause == qv::FileError::badPath || cause == qv::FileError::sharingViolation;
    std::string text = qv::Utf8ToCp932(notMade ? "ＤＸＦファイルの書き込みオープンエラー！" : "ＤＸＦファイルの書き込みエラー！");
    std::string named = FileNameLabel(path);
    named.pop_back();  // the cause follows on a line of its own
    return qv::FailedWriteMessage(text + "\n" + named, cause, keptCopy);
}

#include "exchange/dxf_messages.h"

#include "exchange/exchange_messages.h"
#include "platform/cp932.h"

std::string DxfOpenErrorMessage(const std::string& path)
{
    return ExchangeFileLabel(path) + qv::Utf8ToCp932("ＤＸＦファイルを開けません。");
}

std::string DxfNoEntitiesMessage(const std::string& path)
{
    return ExchangeFileLabel(path) + qv::Utf8ToCp932("ＤＸＦファイルに図形のデータ（ENTITIES セクション）がありません。");
}

std::string DxfDamagedMessage(const std::string& path, int line)
{
    return ExchangeFileLabel(path) + qv::Utf8ToCp932("ＤＸＦファイルが壊れています（" + std::to_string(line) + " 行目）。");
}

std::string DxfOutOfMemoryMessage(const std::string& path)
{
    return ExchangeFileLabel(path) + qv::Utf8ToCp932("メモリが足りないため、ＤＸＦファイルを読み込めません。");
}

std::string DxfWriteErrorMessage(const std::string& path, qv::FileError cause)
{
    const bool notMade = cause == qv::FileError::accessDenied || cause == qv::FileError::fileNotFound ||
                         cause == qv::FileError::badPath || cause == qv::FileError::sharingViolation;
    std::string text = qv::Utf8ToCp932(notMade ? "ＤＸＦファイルの書き込みオープンエラー！" : "ＤＸＦファイルの書き込みエラー！");
    return text + "\n" + ExchangeFileLabel(path) + WriteFailureCause(cause);
}

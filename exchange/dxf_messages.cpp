/*
 * Builds the messages about reading and writing DXF files, each around the label made from the
 * path. The Japanese literals are turned into CP932 before they are joined, so that a message
 * never mixes encodings. The two write messages share one headline helper and leave the cause and
 * the kept copy to qv::FailedWriteMessage.
 */
#include "exchange/dxf_messages.h"

#include "platform/file_name_label.h"
#include "model/drawing_file_loss.h"

#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/paths.h"


std::string DxfOpenErrorMessage(const std::string& path)
{
    return FileNameLabel(path) + std::string("ＤＸＦファイルを開けません。"_cp932);
}

std::string DxfNoEntitiesMessage(const std::string& path)
{
    return FileNameLabel(path) + std::string("ＤＸＦファイルに図形のデータ（ENTITIES セクション）がありません。"_cp932);
}

std::string DxfBinaryMessage(const std::string& path)
{
    return FileNameLabel(path) +
           std::string("バイナリ形式のＤＸＦファイルは読み込めません。"
                       "作成したプログラムで、ＡＳＣＩＩ形式のＤＸＦファイルとして保存し直してください。"_cp932);
}

std::string DxfDamagedMessage(const std::string& path, int line)
{
    return FileNameLabel(path) + "ＤＸＦファイルが壊れています（"_cp932 + std::to_string(line) + " 行目）。"_cp932;
}

std::string DxfOutOfMemoryMessage(const std::string& path)
{
    return FileNameLabel(path) + std::string("メモリが足りないため、ＤＸＦファイルを読み込めません。"_cp932);
}

namespace {

// The headline and the file's name, without the line feed after it.
std::string WriteErrorHeadline(const std::string& path, bool notMade)
{
    std::string text =
        notMade ? "ＤＸＦファイルの書き込みオープンエラー！"_cp932 : "ＤＸＦファイルの書き込みエラー！"_cp932;
    std::string named = FileNameLabel(path);
    // Needs a label that is not empty, since pop_back on an empty string is undefined.
    named.pop_back();  // the cause follows on a line of its own
    return text + "\n" + named;
}

}  // namespace

std::string DxfWriteErrorMessage(const std::string& path, qv::FileError cause, const std::string& keptCopy)
{
    // These four causes select the open error headline; any other cause gets the general write
    // error.
    const bool notMade = cause == qv::FileError::accessDenied || cause == qv::FileError::fileNotFound ||
                         cause == qv::FileError::badPath || cause == qv::FileError::sharingViolation;
    return qv::FailedWriteMessage(WriteErrorHeadline(path, notMade), cause, keptCopy);
}

std::string DxfNotWritableMessage(const std::string& path, const char* reasonUtf8)
{
    // The reason already stands below the headline, so no file error is passed as the cause.
    return qv::FailedWriteMessage(WriteErrorHeadline(path, false) + "\n" + qv::Utf8ToCp932(reasonUtf8),
                                  qv::FileError::none);
}

// What the DXF reader and writer tell the user (CP932). Each names the file
// by its name.
#pragma once

#include <string>

#include "platform/file.h"

std::string DxfOpenErrorMessage(const std::string& path);
std::string DxfNoEntitiesMessage(const std::string& path);
// A binary DXF file, which the reader does not read.
std::string DxfBinaryMessage(const std::string& path);
// `line`: the line of the file at which it stops making sense.
std::string DxfDamagedMessage(const std::string& path, int line);
std::string DxfOutOfMemoryMessage(const std::string& path);
// "ＤＸＦファイルの書き込みオープンエラー！" when the file cannot be made, a
// write error otherwise; both with the cause and where a save in place kept
// the old content (`keptCopy`, when not empty).
std::string DxfWriteErrorMessage(const std::string& path, qv::FileError cause,
                                 const std::string& keptCopy = std::string());
// The write error of a drawing no DXF file is written for, with the reason
// (UTF-8, WritableDrawingReasonUtf8): it holds a value a drawing file does
// not keep, its extents are no finite numbers, or nothing of it would be
// read back.
std::string DxfNotWritableMessage(const std::string& path, const char* reasonUtf8);

// Helpers of the program's small record files (the settings file and the
// room-type catalogue): bounded reads, whole-file writes that respect a file
// the user made read-only, and fixed-width CP932 text fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

// Reads at most `maxBytes` from the start of the file (fewer when it is
// shorter), asking for memory as the file's size needs, whatever the limit.
// False when the file cannot be opened or read.
bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                  qv::FileError* cause = nullptr);
// The same on an open file from where it stands: at most `maxBytes` more are
// appended to `bytes`. False when the file cannot be read (`bytes` as it was).
bool ReadFileOn(qv::File& file, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                qv::FileError* cause = nullptr);

// Writes `bytes` as the file's whole content. A file that exists but cannot be
// opened for writing is left alone, and a missing folder is never created:
// both give false. The new content replaces the old one only once it is
// completely on disk. `keptCopy` names the old content's copy when a save in
// place failed (qv::WriteFileAtomically).
bool WriteRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     qv::FileError* cause = nullptr, std::string* keptCopy = nullptr);

// As WriteRecordFile, for a file whose record is only its start: `bytes`
// replace the first bytes.size() bytes and whatever follows them is kept.
// A file whose content cannot be read is left alone (false).
bool WriteRecordFileHead(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         qv::FileError* cause = nullptr, std::string* keptCopy = nullptr);

// The longest start of a CP932 text that fits in `maxBytes` without cutting a
// double-byte character in two; a text ending in the first byte of a
// double-byte character loses that byte whatever its length.
std::string FitCp932(const std::string& text, std::size_t maxBytes);

// The same on the text before its first NUL byte: what an entity's C string
// holds of it, so that no half character is left before a NUL.
std::string FitCp932BeforeNul(const std::string& text, std::size_t maxBytes);

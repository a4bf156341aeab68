#include "model/record_file.h"

#include <algorithm>
#include <limits>

#include "platform/cp932.h"

bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                  qv::FileError* cause)
{
    bytes.clear();
    qv::File file;
    if (!file.Open(path, qv::FileMode::read, cause))
        return false;
    return ReadFileOn(file, maxBytes, bytes, cause);
}

bool ReadFileOn(qv::File& file, std::size_t maxBytes, std::vector<std::uint8_t>& bytes, qv::FileError* cause)
{
    const std::size_t start = bytes.size();
    // As much as the file holds, not as much as may be read: a large limit
    // on a small file asks for no more memory than the file's size (and
    // some more, should it grow, as a file of the kernel reporting 0 does).
    const std::int64_t left = file.Length() - file.Position();
    std::size_t chunk = left > 0 ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                       static_cast<std::uint64_t>(left) + 1, maxBytes))
                                 : std::min<std::size_t>(4096, maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        const std::size_t take = std::min(chunk, maxBytes - done);
        bytes.resize(start + done + take);
        qv::FileError local = qv::FileError::none;
        std::size_t n = file.ReadSome(bytes.data() + start + done, take, &local);
        chunk = 65536;
        if (local != qv::FileError::none && local != qv::FileError::endOfFile) {
            bytes.resize(start);
            if (cause)
                *cause = local;
            return false;
        }
        done += n;
        if (n < take)
            break;  // the end: ReadSome reads on to it
    }
    bytes.resize(start + done);
    if (cause)
        *cause = qv::FileError::none;
    return true;
}

namespace {

// Whether the record file may be written: not a folder, and not a file that
// exists but cannot be opened for writing (a file the user made read-only is
// left alone). False with the cause.
bool MayWriteRecordFile(const std::string& path, qv::FileError* cause)
{
    if (path.empty()) {
        if (cause)
            *cause = qv::FileError::badPath;
        return false;
    }
    qv::FileStatus status;
    if (!qv::GetFileStatus(path, &status))
        return true;
    if (status.isDirectory) {
        if (cause)
            *cause = qv::FileError::accessDenied;
        return false;
    }
    qv::File probe;
    return probe.Open(path, qv::FileMode::write, cause);
}

}  // namespace

bool WriteRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes, qv::FileError* cause,
                     std::string* keptCopy)
{
    return MayWriteRecordFile(path, cause) &&
           qv::WriteFileAtomically(path, bytes.data(), bytes.size(), cause, keptCopy);
}

bool WriteRecordFileHead(const std::string& path, const std::vector<std::uint8_t>& bytes, qv::FileError* cause,
                         std::string* keptCopy)
{
    return MayWriteRecordFile(path, cause) &&
           qv::WriteFileHeadAtomically(path, bytes.data(), bytes.size(), cause, keptCopy);
}

std::string FitCp932(const std::string& text, std::size_t maxBytes)
{
    // Walked whatever the length: a text that fits may still end in the
    // first byte of a double-byte character, which is dropped.
    maxBytes = std::min(maxBytes, text.size());
    std::size_t end = 0;
    while (end < maxBytes) {
        std::size_t step = qv::IsSjisLeadByte(static_cast<std::uint8_t>(text[end])) ? 2 : 1;
        if (end + step > maxBytes)
            break;
        end += step;
    }
    return text.substr(0, end);
}

std::string FitCp932BeforeNul(const std::string& text, std::size_t maxBytes)
{
    return FitCp932(text.substr(0, text.find('\0')), maxBytes);
}

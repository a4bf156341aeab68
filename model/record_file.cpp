#include "model/record_file.h"

#include <algorithm>

bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                  qv::FileError* cause)
{
    bytes.clear();
    qv::File file;
    if (!file.Open(path, qv::FileMode::read, cause))
        return false;
    bytes.resize(maxBytes);
    std::size_t done = 0;
    while (done < maxBytes) {
        qv::FileError local = qv::FileError::none;
        std::size_t n = file.ReadSome(bytes.data() + done, maxBytes - done, &local);
        if (n == 0) {
            if (local != qv::FileError::none && local != qv::FileError::endOfFile) {
                bytes.clear();
                if (cause)
                    *cause = local;
                return false;
            }
            break;
        }
        done += n;
    }
    bytes.resize(done);
    if (cause)
        *cause = qv::FileError::none;
    return true;
}

bool WriteRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes, qv::FileError* cause)
{
    if (path.empty()) {
        if (cause)
            *cause = qv::FileError::badPath;
        return false;
    }
    qv::FileStatus status;
    if (qv::GetFileStatus(path, &status)) {
        if (status.isDirectory) {
            if (cause)
                *cause = qv::FileError::accessDenied;
            return false;
        }
        qv::File probe;
        if (!probe.Open(path, qv::FileMode::write, cause))
            return false;
    }
    return qv::WriteFileAtomically(path, bytes.data(), bytes.size(), cause);
}

bool WriteRecordFileHead(const std::string& path, const std::vector<std::uint8_t>& bytes, qv::FileError* cause)
{
    qv::FileStatus status;
    if (path.empty() || !qv::GetFileStatus(path, &status) || !status.isRegular)
        return WriteRecordFile(path, bytes, cause);
    std::vector<std::uint8_t> content;
    if (!qv::ReadWholeFile(path, content, cause))
        return false;
    if (content.size() < bytes.size())
        content.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), content.begin());
    return WriteRecordFile(path, content, cause);
}

namespace {

bool IsCp932LeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace

std::string FitCp932(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = 0;
    while (end < maxBytes) {
        std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + step > maxBytes)
            break;
        end += step;
    }
    return text.substr(0, end);
}

#include "platform/file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace qv {

namespace {

FileError CauseFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return FileError::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::diskFull;
    case ETXTBSY:
    case EBUSY: return FileError::sharingViolation;
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
    case ENXIO:
    case ENODEV:
    case EINVAL: return FileError::badPath;
    default: return FileError::generic;
    }
}

void SetCause(FileError* cause, FileError value)
{
    if (cause)
        *cause = value;
}

bool Fail(FileError* cause, FileError value)
{
    SetCause(cause, value);
    return false;
}

}  // namespace

const char* FileErrorName(FileError cause)
{
    switch (cause) {
    case FileError::none: return "none";
    case FileError::generic: return "generic";
    case FileError::fileNotFound: return "fileNotFound";
    case FileError::badPath: return "badPath";
    case FileError::accessDenied: return "accessDenied";
    case FileError::sharingViolation: return "sharingViolation";
    case FileError::diskFull: return "diskFull";
    case FileError::endOfFile: return "endOfFile";
    }
    return "generic";
}

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool File::Open(const std::string& path, FileMode mode, FileError* cause)
{
    Close();
    if (path.empty())
        return Fail(cause, FileError::badPath);
    int flags = O_CLOEXEC;
    switch (mode) {
    case FileMode::read: flags |= O_RDONLY; break;
    case FileMode::write: flags |= O_WRONLY; break;
    case FileMode::readWrite: flags |= O_RDWR; break;
    case FileMode::create: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    }
    // Without blocking: a pipe or a device named as a file must not hold the
    // program up before it is refused. Only plain files are opened.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0644);
    if (fd < 0)
        return Fail(cause, CauseFromErrno(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(cause, FileError::badPath);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    SetCause(cause, FileError::none);
    return true;
}

void File::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::size_t File::ReadSome(void* buffer, std::size_t count, FileError* cause)
{
    if (fd_ < 0) {
        SetCause(cause, FileError::generic);
        return 0;
    }
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetCause(cause, CauseFromErrno(errno));
            return done;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    SetCause(cause, FileError::none);
    return done;
}

bool File::Read(void* buffer, std::size_t count, FileError* cause)
{
    FileError local = FileError::none;
    std::size_t got = ReadSome(buffer, count, &local);
    if (local != FileError::none)
        return Fail(cause, local);
    if (got != count)
        return Fail(cause, FileError::endOfFile);
    SetCause(cause, FileError::none);
    return true;
}

bool File::Write(const void* buffer, std::size_t count, FileError* cause)
{
    if (fd_ < 0)
        return Fail(cause, FileError::generic);
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(cause, CauseFromErrno(errno));
        }
        // A write that takes nothing would loop for ever; it means the
        // device has no room left.
        if (n == 0)
            return Fail(cause, FileError::diskFull);
        done += static_cast<std::size_t>(n);
    }
    SetCause(cause, FileError::none);
    return true;
}

bool File::Seek(std::int64_t offset, FileError* cause)
{
    if (fd_ < 0 || offset < 0)
        return Fail(cause, FileError::badPath);
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        return Fail(cause, CauseFromErrno(errno));
    SetCause(cause, FileError::none);
    return true;
}

std::int64_t File::Position() const
{
    if (fd_ < 0)
        return -1;
    return static_cast<std::int64_t>(::lseek(fd_, 0, SEEK_CUR));
}

std::int64_t File::Length() const
{
    if (fd_ < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool File::Flush(FileError* cause)
{
    if (fd_ < 0)
        return Fail(cause, FileError::generic);
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        return Fail(cause, CauseFromErrno(errno));
    SetCause(cause, FileError::none);
    return true;
}

bool GetFileStatus(const std::string& path, FileStatus* status)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        if (status)
            *status = FileStatus{};
        return false;
    }
    if (status) {
        status->exists = true;
        status->isDirectory = S_ISDIR(st.st_mode);
        status->isRegular = S_ISREG(st.st_mode);
        status->size = static_cast<std::int64_t>(st.st_size);
        status->modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, FileError* cause)
{
    bytes.clear();
    File file;
    if (!file.Open(path, FileMode::read, cause))
        return false;
    std::int64_t length = file.Length();
    if (length < 0)
        return Fail(cause, FileError::generic);
    // The size is only a hint: files of the kernel report 0 and a file may
    // grow while it is read, so read until the end actually comes.
    std::size_t chunk = length > 0 ? static_cast<std::size_t>(length) + 1 : 4096;
    for (;;) {
        std::size_t used = bytes.size();
        bytes.resize(used + chunk);
        FileError local = FileError::none;
        std::size_t got = file.ReadSome(bytes.data() + used, chunk, &local);
        bytes.resize(used + got);
        if (local != FileError::none) {
            bytes.clear();
            return Fail(cause, local);
        }
        if (got < chunk)
            break;
        chunk = 65536;
    }
    SetCause(cause, FileError::none);
    return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, FileError* cause)
{
    if (path.empty() || path.back() == '/')
        return Fail(cause, FileError::badPath);

    // A symbolic link is kept: the file it points to is the one replaced.
    std::string target = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    std::string folder = ".";
    std::string::size_type slash = target.rfind('/');
    if (slash != std::string::npos)
        folder = slash == 0 ? "/" : target.substr(0, slash);
    std::string pattern = (folder == "/" ? std::string() : folder) + "/.qvtmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Fail(cause, CauseFromErrno(errno));
    std::string temp(name.data());

    // Keep the permissions of the file being replaced, else the usual 0644.
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    ::close(fd);
    File file;
    FileError local = FileError::none;
    bool ok = file.Open(temp, FileMode::write, &local) && file.Write(data, size, &local) && file.Flush(&local);
    file.Close();
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        local = CauseFromErrno(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(cause, local == FileError::none ? FileError::generic : local);
    }
    // Make the rename itself durable; a folder that cannot be synced does
    // not undo a write that has already happened.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    SetCause(cause, FileError::none);
    return true;
}

bool CreateFolders(const std::string& path, FileError* cause)
{
    if (path.empty())
        return Fail(cause, FileError::badPath);
    std::string partial;
    std::string::size_type pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty())
            continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            // Some file systems answer EACCES or EROFS before EEXIST for a
            // folder that is already there: only a missing level is an error.
            int err = errno;
            FileStatus st;
            if (GetFileStatus(partial, &st) && st.isDirectory)
                continue;
            return Fail(cause, CauseFromErrno(err));
        }
    }
    FileStatus st;
    if (!GetFileStatus(path, &st) || !st.isDirectory)
        return Fail(cause, FileError::badPath);
    SetCause(cause, FileError::none);
    return true;
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

}  // namespace qv

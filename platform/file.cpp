#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <random>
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
    case ELOOP: return FileError::linkLoop;
    case ENAMETOOLONG:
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

// A descriptor closed when it goes out of scope, however that happens.
struct ClosedAtEnd {
    int fd = -1;
    ~ClosedAtEnd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Writes every byte at the file's position, or at offset `at` when it is
// not negative (the position then stays).
bool WriteAll(int fd, const void* data, std::size_t size, FileError* cause, off_t at = -1)
{
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = at < 0 ? ::write(fd, in + done, size - done)
                                 : ::pwrite(fd, in + done, size - done, at + static_cast<off_t>(done));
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
    return true;
}

// Copies what `from` holds beyond `offset` into `to` at the same offsets, a
// block at a time, and gives `to` the length of `from`. Holes are skipped,
// so a sparse file stays sparse where the file system allows it.
bool CopyBlocksFrom(int from, off_t offset, int to, FileError* cause)
{
    struct stat st {};
    if (::fstat(from, &st) != 0)
        return Fail(cause, CauseFromErrno(errno));
    const off_t length = st.st_size;
    std::vector<char> buffer(1 << 16);
    for (off_t at = offset; at < length;) {
        // The next stretch of data and the hole after it; a file system
        // that does not say holds data throughout.
        off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                break;
            if (errno != EINVAL && errno != EOPNOTSUPP)
                return Fail(cause, CauseFromErrno(errno));
            data = at;
        }
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0 || hole > length)
            hole = length;
        for (at = data; at < hole;) {
            const std::size_t want = static_cast<std::size_t>(std::min<off_t>(hole - at, static_cast<off_t>(buffer.size())));
            const ssize_t n = ::pread(from, buffer.data(), want, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Fail(cause, CauseFromErrno(errno));
            if (n == 0) {
                // Cut short while it was copied: it ends here.
                hole = at;
                break;
            }
            if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(n), cause, at))
                return false;
            at += n;
        }
        at = hole;
    }
    if (::ftruncate(to, length) != 0)
        return Fail(cause, CauseFromErrno(errno));
    return true;
}

// Opens a plain file only, without blocking: a pipe or a device named as a
// file must not hold the program up before it is refused (badPath). The
// descriptor, or -1 with the cause.
int OpenPlainFile(const std::string& path, int flags, FileError* cause)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0644);
    if (fd < 0) {
        SetCause(cause, CauseFromErrno(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetCause(cause, FileError::badPath);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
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
    case FileError::linkLoop: return "linkLoop";
    case FileError::tooLarge: return "tooLarge";
    case FileError::outOfMemory: return "outOfMemory";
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
    const int fd = OpenPlainFile(path, flags, cause);
    if (fd < 0)
        return false;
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
    if (!WriteAll(fd_, buffer, count, cause))
        return false;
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

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::uint64_t maxBytes,
                   FileError* cause)
{
    bytes.clear();
    File file;
    if (!file.Open(path, FileMode::read, cause))
        return false;
    std::int64_t length = file.Length();
    if (length < 0)
        return Fail(cause, FileError::generic);
    if (static_cast<std::uint64_t>(length) > maxBytes)
        return Fail(cause, FileError::tooLarge);
    // The size is only a hint: files of the kernel report 0 and a file may
    // grow while it is read, so read until the end actually comes, one byte
    // beyond the limit at most.
    const std::uint64_t most = std::min<std::uint64_t>(maxBytes, std::numeric_limits<std::size_t>::max() - 1) + 1;
    std::uint64_t chunk = length > 0 ? static_cast<std::uint64_t>(length) + 1 : 4096;
    for (;;) {
        const std::size_t used = bytes.size();
        if (used >= most) {
            bytes.clear();
            return Fail(cause, FileError::tooLarge);
        }
        const std::size_t take = static_cast<std::size_t>(std::min(chunk, most - used));
        bytes.resize(used + take);
        FileError local = FileError::none;
        std::size_t got = file.ReadSome(bytes.data() + used, take, &local);
        bytes.resize(used + got);
        if (local != FileError::none) {
            bytes.clear();
            return Fail(cause, local);
        }
        if (got < take)
            break;
        chunk = 65536;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return Fail(cause, FileError::tooLarge);
    }
    SetCause(cause, FileError::none);
    return true;
}

namespace {

bool g_unnamedTemporaries = true;

// The longest chain of symbolic links followed to the file a save replaces.
constexpr int kMaxLinks = 40;

// The name of the program's temporary files: the prefix and six characters.
constexpr char kTempPrefix[] = ".qvtmp-";
constexpr std::size_t kTempNameLength = sizeof kTempPrefix - 1 + 6;

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    return (folder == "/" ? std::string() : folder) + "/" + name;
}

// The file a save of `path` replaces: when `path` is a symbolic link, the
// file at the end of its chain, also when that file does not exist yet (a
// relative link resolved against the folder of the link). More than
// kMaxLinks links (or a loop) give linkLoop.
bool ResolveSaveTarget(const std::string& path, std::string* target, FileError* cause)
{
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = current;
            return true;
        }
        if (links == kMaxLinks)
            return Fail(cause, FileError::linkLoop);
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size())
            return Fail(cause, n < 0 ? CauseFromErrno(errno) : FileError::badPath);
        std::string next(buffer.data(), static_cast<std::size_t>(n));
        if (next.empty())
            return Fail(cause, FileError::badPath);
        current = next.front() == '/' ? next : InFolder(FolderOf(current), next);
    }
}

bool InGroup(gid_t gid)
{
    if (::getegid() == gid)
        return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int got = ::getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    return false;
}

// Whether the user may replace the existing file: a write permission bit
// of the user's class (the superuser, whom the bits do not stop: any write
// bit at all). A writable folder alone does not allow it.
bool MayReplace(const struct stat& st)
{
    const uid_t euid = ::geteuid();
    if (euid == 0)
        return (st.st_mode & 0222) != 0;
    if (st.st_uid == euid)
        return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid))
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

bool Sync(int fd, FileError* cause)
{
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return Fail(cause, CauseFromErrno(errno));
    return true;
}

void SyncFolder(const std::string& folder)
{
    // A folder that cannot be synced does not undo what has been written.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Six characters for a temporary name.
std::string RandomSuffix()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 engine{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    std::string out;
    for (int i = 0; i < 6; ++i)
        out += kChars[engine() % (sizeof kChars - 1)];
    return out;
}

bool IsTemporaryName(const char* name)
{
    return std::strlen(name) == kTempNameLength && std::strncmp(name, kTempPrefix, sizeof kTempPrefix - 1) == 0;
}

// Removes what interrupted saves left in the folder: files of the
// program's naming that the user owns and that no save holds locked.
void RemoveStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const uid_t euid = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const std::string name = InFolder(folder, entry->d_name);
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != euid)
            continue;
        const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        // Held locked while it goes, so that a save that made it and waits
        // for its lock finds it gone and makes another.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino &&
            opened.st_dev == st.st_dev)
            ::unlink(name.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// The new content of a save, beside the file it replaces: unnamed (nothing
// is left if the program ends before it is linked), or where the file
// system cannot, a named file of the program's naming held locked.
class TempFile {
public:
    ~TempFile()
    {
        if (!linkedName_.empty())
            ::unlink(linkedName_.c_str());
        if (fd_ >= 0)
            ::close(fd_);
    }

    // False with the cause when nothing can be made in the folder.
    bool Create(const std::string& folder, bool unnamed, FileError* cause)
    {
        folder_ = folder;
        if (!unnamed)
            return CreateNamed(cause);
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX);
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return Fail(cause, CauseFromErrno(errno));
        return CreateNamed(cause);
    }
    int Fd() const { return fd_; }
    // Whether MoveTo failed because an unnamed file could not be given a
    // name (no /proc): a named temporary file can do instead.
    bool LinkFailed() const { return linkFailed_; }

    // Gives the file the name `target`, replacing what was there.
    bool MoveTo(const std::string& target, FileError* cause)
    {
        if (linkedName_.empty() && !Link(cause))
            return false;
        if (::rename(linkedName_.c_str(), target.c_str()) != 0)
            return Fail(cause, CauseFromErrno(errno));
        linkedName_.clear();
        return true;
    }

private:
    bool CreateNamed(FileError* cause)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = InFolder(folder_, kTempPrefix + RandomSuffix());
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return Fail(cause, CauseFromErrno(errno));
            }
            ::flock(fd, LOCK_EX);
            // A cleaner of another save may have taken it between its making
            // and the lock: then make another.
            struct stat opened {}, named {};
            if (::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
                opened.st_dev == named.st_dev) {
                fd_ = fd;
                linkedName_ = name;
                return true;
            }
            ::close(fd);
        }
        return Fail(cause, FileError::generic);
    }

    // Links the unnamed file into the folder under a name of the program's
    // naming (still held locked), just before it is renamed into place.
    bool Link(FileError* cause)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = InFolder(folder_, kTempPrefix + RandomSuffix());
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
                linkedName_ = name;
                return true;
            }
            if (errno != EEXIST) {
                linkFailed_ = true;
                return Fail(cause, CauseFromErrno(errno));
            }
        }
        return Fail(cause, FileError::generic);
    }

    bool linkFailed_ = false;
    std::string folder_;
    std::string linkedName_;  // the name it has in the folder, while it has one
    int fd_ = -1;
};

// Gives the new file the owner, group and permission bits of the one it
// replaces, as far as the user may set them; where the owner cannot be
// kept, the new file is the user's with the old permission bits (without
// the set-id bits).
void KeepOwnerAndMode(int fd, const struct stat* old)
{
    if (old == nullptr) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    mode_t mode = old->st_mode & 0777;
    if (::fchown(fd, old->st_uid, old->st_gid) == 0)
        mode = old->st_mode & 07777;
    else
        ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    ::fchmod(fd, mode);
}

// The folder that keeps the copy of a file saved in place: the user's cache
// folder ($XDG_CACHE_HOME, else ~/.cache) and the program's name.
std::string KeptCopyFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string base;
    if (cache != nullptr && cache[0] == '/') {
        base = cache;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/')
            return std::string();
        base = std::string(home) + "/.cache";
    }
    return base + kAppDataSubfolder + "/saved-in-place";
}

// Makes a temporary file in `folder`, has `fill` write it, syncs it and
// renames it to `target`, trying a named temporary file where an unnamed
// one cannot be linked in. `notMade` tells a failure to make any file in
// the folder from a failure later on.
template <class Fill>
bool ReplaceThroughTemporary(const std::string& folder, const std::string& target, Fill fill, FileError* cause,
                             bool* notMade = nullptr)
{
    if (notMade)
        *notMade = false;
    for (bool unnamed : {g_unnamedTemporaries, false}) {
        TempFile temp;
        FileError local = FileError::none;
        if (!temp.Create(folder, unnamed, &local)) {
            if (notMade)
                *notMade = true;
            return Fail(cause, local);
        }
        if (fill(temp.Fd(), &local) && Sync(temp.Fd(), &local) && temp.MoveTo(target, &local)) {
            SyncFolder(folder);
            return true;
        }
        if (!unnamed || !temp.LinkFailed())
            return Fail(cause, local == FileError::none ? FileError::generic : local);
    }
    return Fail(cause, FileError::generic);
}

// Copies the open file `from` to `copy`, a private file of the cache
// folder: made under a temporary name and given its own only once all of
// it is on disk, so that a copy cut short never looks like a kept one.
bool KeepCopy(int from, const std::string& copy, FileError* cause)
{
    const std::string folder = FolderOf(copy);
    if (!CreateFolders(folder, cause))
        return false;
    return ReplaceThroughTemporary(
        folder, copy, [from](int to, FileError* why) { return CopyBlocksFrom(from, 0, to, why); }, cause);
}

// The new content of a save: `size` bytes at `data`, followed, when
// `restFrom` is an open file, by what that file holds beyond `size`.
struct NewContent {
    const void* data = nullptr;
    std::size_t size = 0;
    int restFrom = -1;
};

// Writes the content into the new file `fd`.
bool WriteContent(int fd, const NewContent& content, FileError* cause)
{
    if (!WriteAll(fd, content.data, content.size, cause))
        return false;
    return content.restFrom < 0 || CopyBlocksFrom(content.restFrom, static_cast<off_t>(content.size), fd, cause);
}

// Saves into the existing file itself, for a file the user may write in a
// folder where no new file can be made: the old content is copied to the
// cache folder first, the new size reserved, the content written, the file
// cut to its new length and synced; then the copy goes. Content that keeps
// the file's rest writes its start only. On a failure the copy stays and
// `keptCopy` names it. A copy already there is what an earlier save that
// was cut off kept: the file has not been read whole since, so that copy
// holds its last whole content and is not replaced.
bool WriteInPlace(const std::string& target, const NewContent& content, FileError* cause, std::string* keptCopy)
{
    const void* data = content.data;
    const std::size_t size = content.size;
    const bool keepRest = content.restFrom >= 0;
    const std::string copy = KeptCopyPath(target);
    if (copy.empty())
        return Fail(cause, FileError::accessDenied);
    ClosedAtEnd file{OpenPlainFile(target, O_RDWR | O_NOFOLLOW | O_CLOEXEC, cause)};
    const int fd = file.fd;
    if (fd < 0)
        return false;
    // What copies cut short left goes first.
    RemoveStaleTemporaries(FolderOf(copy));
    struct stat kept {};
    const bool copyKept = ::lstat(copy.c_str(), &kept) == 0 && S_ISREG(kept.st_mode);
    if (!copyKept && !KeepCopy(fd, copy, cause))
        return false;
    bool ok = true;
    const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
        ok = Fail(cause, CauseFromErrno(reserved));
    ok = ok && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, data, size, cause);
    if (ok && !keepRest && ::ftruncate(fd, static_cast<off_t>(size)) != 0)
        ok = Fail(cause, CauseFromErrno(errno));
    ok = ok && Sync(fd, cause);
    if (!ok) {
        if (keptCopy)
            *keptCopy = copy;
        return false;
    }
    ::unlink(copy.c_str());
    SetCause(cause, FileError::none);
    return true;
}

bool WriteNewContent(const std::string& path, const NewContent& content, FileError* cause, std::string* keptCopy)
{
    if (keptCopy)
        keptCopy->clear();
    if (path.empty() || path.back() == '/')
        return Fail(cause, FileError::badPath);

    // A symbolic link is kept: the file it points to is the one replaced,
    // made where the link says when it does not exist yet.
    std::string target;
    if (!ResolveSaveTarget(path, &target, cause))
        return false;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return Fail(cause, FileError::badPath);
    if (exists && !MayReplace(old))
        return Fail(cause, FileError::accessDenied);

    const std::string folder = FolderOf(target);
    RemoveStaleTemporaries(folder);
    FileError local = FileError::none;
    bool notMade = false;
    const bool written = ReplaceThroughTemporary(
        folder, target,
        [&](int fd, FileError* why) {
            KeepOwnerAndMode(fd, exists ? &old : nullptr);
            return WriteContent(fd, content, why);
        },
        &local, &notMade);
    if (!written) {
        // Nothing can be made in the folder, but the file itself may be
        // written: save into it.
        if (notMade && exists && local == FileError::accessDenied)
            return WriteInPlace(target, content, cause, keptCopy);
        return Fail(cause, local);
    }
    // The file is whole: a copy an earlier save in place kept of it goes.
    ForgetKeptCopy(target);
    SetCause(cause, FileError::none);
    return true;
}

}  // namespace

void SetUnnamedTemporaryFilesForTests(bool on)
{
    g_unnamedTemporaries = on;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, FileError* cause,
                         std::string* keptCopy)
{
    try {
        return WriteNewContent(path, NewContent{data, size, -1}, cause, keptCopy);
    } catch (const std::bad_alloc&) {
        return Fail(cause, FileError::outOfMemory);
    }
}

bool WriteFileHeadAtomically(const std::string& path, const void* head, std::size_t size, FileError* cause,
                             std::string* keptCopy)
{
    if (keptCopy)
        keptCopy->clear();
    // The file as it is now, read where the save finds it: a missing one
    // has no rest to keep.
    FileError opened = FileError::none;
    const ClosedAtEnd old{OpenPlainFile(path, O_RDONLY | O_CLOEXEC, &opened)};
    if (old.fd < 0) {
        if (opened != FileError::fileNotFound)
            return Fail(cause, opened);
        return WriteFileAtomically(path, head, size, cause, keptCopy);
    }
    struct stat st {};
    const bool hasRest = ::fstat(old.fd, &st) == 0 && st.st_size > static_cast<off_t>(size);
    try {
        return WriteNewContent(path, NewContent{head, size, hasRest ? old.fd : -1}, cause, keptCopy);
    } catch (const std::bad_alloc&) {
        return Fail(cause, FileError::outOfMemory);
    }
}

std::string FailedWriteMessage(const std::string& headlineCp932, FileError cause, const std::string& keptCopy)
{
    const char* reason = nullptr;
    switch (cause) {
    case FileError::none: break;
    case FileError::accessDenied:
        reason = "アクセスが拒否されました。"_cp932;
        break;
    case FileError::diskFull:
        reason = "ディスクの空き容量が足りません。"_cp932;
        break;
    case FileError::fileNotFound:
        reason = "ファイルまたはフォルダーが見つかりません。"_cp932;
        break;
    case FileError::badPath:
        reason = "ファイル名またはパスが正しくありません。"_cp932;
        break;
    case FileError::sharingViolation:
        reason = "ファイルはほかのプログラムが使用中です。"_cp932;
        break;
    case FileError::linkLoop:
        reason = "シンボリックリンクが多すぎるか、循環しています。"_cp932;
        break;
    case FileError::outOfMemory:
        reason = kOutOfMemoryMessage;
        break;
    case FileError::generic:
    case FileError::endOfFile:
    case FileError::tooLarge:
        reason = "原因の分からないエラーが起きました。"_cp932;
        break;
    }
    std::string text = headlineCp932;
    if (reason != nullptr)
        text += std::string("\n") + reason;
    return text + KeptCopyNote(keptCopy);
}

std::string KeptCopyNote(const std::string& keptCopy)
{
    if (keptCopy.empty())
        return std::string();
    return "\n元のファイルの写しを次の場所に残しました：\n"_cp932 + Cp932FromFileSystemPath(keptCopy);
}

std::string KeptCopyPath(const std::string& path)
{
    // The file by its one absolute name, links and all resolved, so that
    // every way of naming it finds the same copy.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::string();
    const std::string file = resolved.get();
    const std::string folder = KeptCopyFolder();
    if (folder.empty())
        return std::string();
    // The file's name, for the user to know it, and a hash of its path, to
    // tell files of one name apart; the extension stays last.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : file)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    const std::string name = file.substr(file.rfind('/') + 1);
    std::string::size_type dot = name.rfind('.');
    if (dot == 0 || dot == std::string::npos || name.size() - dot > 16)
        dot = name.size();
    return InFolder(folder, name.substr(0, std::min<std::size_t>(dot, 160)) + "-" + hex + name.substr(dot));
}

std::string KeptCopyOf(const std::string& path) noexcept
{
    // Without the memory to look, no copy is found: what asks goes on.
    try {
        std::string copy = KeptCopyPath(path);
        struct stat st {};
        if (copy.empty() || ::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return std::string();
        return copy;
    } catch (const std::bad_alloc&) {
        return std::string();
    }
}

void ForgetKeptCopy(const std::string& path) noexcept
{
    const std::string copy = KeptCopyOf(path);
    if (!copy.empty())
        ::unlink(copy.c_str());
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

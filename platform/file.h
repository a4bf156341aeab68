// Files in the manner the program's readers and writers expect: every failure
// comes back as a cause value, never as an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

enum class FileError {
    none = 0,
    generic,
    fileNotFound,
    badPath,
    accessDenied,
    sharingViolation,
    diskFull,
    endOfFile,
    linkLoop,  // more than 40 symbolic links on the way, or a loop
    tooLarge,  // a read: the file is larger than its reader's limit
    outOfMemory,  // memory ran out on the way
};

// Short Japanese-free description for logs and tests ("fileNotFound", ...).
const char* FileErrorName(FileError cause);

enum class FileMode {
    read,          // existing file, read only
    write,         // existing file, write only, not truncated
    readWrite,     // existing file, read and write
    create,        // create or truncate, write only
};

// An open file. Paths are the file system's own bytes (UTF-8 on this system).
class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // Only a plain file opens: a folder, pipe or device fails at once with
    // badPath (nothing waits for a pipe's other end).
    bool Open(const std::string& path, FileMode mode, FileError* cause = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Reads exactly `count` bytes; a short read fails with endOfFile.
    bool Read(void* buffer, std::size_t count, FileError* cause = nullptr);
    // Reads up to `count` bytes and returns how many were read (0 at the end).
    std::size_t ReadSome(void* buffer, std::size_t count, FileError* cause = nullptr);
    bool Write(const void* buffer, std::size_t count, FileError* cause = nullptr);
    bool Seek(std::int64_t offset, FileError* cause = nullptr);
    std::int64_t Position() const;
    std::int64_t Length() const;  // -1 when closed
    bool Flush(FileError* cause = nullptr);

private:
    int fd_ = -1;
};

struct FileStatus {
    bool exists = false;
    bool isDirectory = false;
    bool isRegular = false;  // a plain file (not a folder, device or pipe)
    std::int64_t size = 0;
    std::int64_t modified = 0;  // last change, nanoseconds since 1970
};

// The status query: false when the path does not exist.
bool GetFileStatus(const std::string& path, FileStatus* status = nullptr);

// Reads a whole file into memory, up to its real end (files whose reported
// size is 0, such as those of /proc, are read too), when it holds at most
// `maxBytes`: the most its format can need, which the caller sets. A larger
// file is refused with tooLarge, from its reported size at once, and never
// more than maxBytes + 1 bytes are asked for while it is read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::uint64_t maxBytes,
                   FileError* cause = nullptr);

// Writes a whole file so that it is either complete or not written at all,
// and no temporary file outlives the save, even one that is killed:
// - The new content goes into an unnamed file in the target's folder that
//   is linked in and renamed over the target only once every byte is on
//   disk (where the file system cannot make unnamed files: a named
//   ".qvtmp-XXXXXX" held locked; files of that naming that the user owns and
//   no save holds locked are removed, being what interrupted saves left).
// - An existing target is replaced only when the user's class has a write
//   permission bit on it (the superuser: any write bit), else accessDenied;
//   it keeps its owner and group where the user may set them, and always
//   its permission bits.
// - When the path is a symbolic link, the file at the end of its chain is
//   the one replaced, also when it does not exist yet (a relative link
//   read against the link's folder); more than 40 links give linkLoop.
// - When nothing can be made in the folder but the file itself may be
//   written, it is saved in place: the old content copied to the user's
//   cache folder (KeptCopyPath), the new size reserved, written, cut and
//   synced, then the copy removed. When that fails the copy stays, and
//   `keptCopy` names it. A copy that an earlier save left there is kept as
//   it is: it holds what the file held before that save was cut off.
// - A save that succeeds, in place or not, removes the file's kept copy.
// - Memory running out on the way fails the save with outOfMemory.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, FileError* cause = nullptr,
                         std::string* keptCopy = nullptr);

// As WriteFileAtomically, for a file whose start is a record: the new content
// is the `size` bytes of `head` followed by what the file holds beyond them
// now (nothing when it is shorter or missing). That rest is copied a block at
// a time, its holes kept, never read into memory whole; saved in place, only
// the start is written. A file that exists but cannot be read is left alone.
bool WriteFileHeadAtomically(const std::string& path, const void* head, std::size_t size,
                             FileError* cause = nullptr, std::string* keptCopy = nullptr);

// Tests: off makes saves use named temporary files, as on a file system
// that cannot make unnamed ones (on by default).
void SetUnnamedTemporaryFilesForTests(bool on);

// The message of a failed write (CP932): `headlineCp932`, what failed, then
// the cause in words, and where a save in place kept the old content when
// `keptCopy` (a file system path) is not empty.
std::string FailedWriteMessage(const std::string& headlineCp932, FileError cause,
                               const std::string& keptCopy = std::string());

// Where a save in place of the file at `path` keeps the file's old content
// while it writes: one copy for each file, in `saved-in-place` of the user's
// cache folder, named after the file. Empty when the file does not exist or
// there is no cache folder.
std::string KeptCopyPath(const std::string& path);
// That copy when there is one (a file whose save in place was cut off), else
// empty; empty too when memory runs out on the way.
std::string KeptCopyOf(const std::string& path) noexcept;
// The file has been read whole: the copy of its old content goes.
void ForgetKeptCopy(const std::string& path) noexcept;
// The lines a message ends with to name the copy that holds a file's old
// content (CP932); nothing when `keptCopy` is empty.
std::string KeptCopyNote(const std::string& keptCopy);

// Creates a folder and its missing parents.
bool CreateFolders(const std::string& path, FileError* cause = nullptr);

bool RemoveFile(const std::string& path);

}  // namespace qv

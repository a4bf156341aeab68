#include "platform/file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "platform/paths.h"
#include "tests/platform/temp_folder.h"

namespace {

using qv::File;
using qv::FileError;
using qv::FileMode;

std::vector<std::uint8_t> Data(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void Put(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(qv::WriteFileAtomically(path, text.data(), text.size()));
}

std::string Get(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::ReadWholeFile(path, bytes, 1 << 30));
    return std::string(bytes.begin(), bytes.end());
}

// No temporary file of a failed or finished write is left in the folder.
int LeftoverTemporaries(const std::string& folder)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".qvtmp-", 0) == 0)
            ++n;
    }
    return n;
}

// A child process that saves `size` bytes of one value after another over
// `plan` without end, killed after 2 ms and up to `spreadUs` more.
void KillWhileSaving(const std::string& plan, std::size_t size, std::mt19937& random, unsigned spreadUs)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<std::uint8_t> bytes(size);
        for (std::uint8_t value = 1;; ++value) {
            std::fill(bytes.begin(), bytes.end(), value);
            qv::WriteFileAtomically(plan, bytes.data(), bytes.size());
        }
    }
    ::usleep(2000 + random() % spreadUs);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

class FileTest : public ::testing::Test {
protected:
    void TearDown() override { qv::SetUnnamedTemporaryFilesForTests(true); }
    TempFolder dir;
};

constexpr uid_t kNobody = 65534;

// Runs `work` in a child process as an ordinary user: when the test runs as
// the superuser the child becomes the user and group 65534 ("nobody"),
// whom permission bits do stop. What `work` returns (empty for success) comes
// back as the child's report.
std::string AsOrdinaryUser(const std::function<std::string()>& work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string report;
        if (RunningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            report = "could not leave the superuser";
        else
            report = work();
        if (::write(pipe[1], report.data(), report.size()) < 0)
            std::_Exit(2);
        std::_Exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(pipe[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child did not finish: " + report;
    return report;
}

// A folder an ordinary user may enter (the test's own is the superuser's).
std::string OpenFolder(const TempFolder& dir, const std::string& name, mode_t mode, uid_t owner)
{
    ::chmod(dir.Path().c_str(), 0755);
    const std::string folder = dir / name;
    ::mkdir(folder.c_str(), 0755);
    if (RunningAsRoot()) {
        EXPECT_EQ(::chown(folder.c_str(), owner, owner), 0);
    }
    ::chmod(folder.c_str(), mode);
    return folder;
}

// A file of the given content, owner and mode.
void PutOwned(const std::string& path, const std::string& text, uid_t owner, mode_t mode)
{
    Put(path, text);
    if (RunningAsRoot()) {
        EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
    }
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
}

std::string Check(bool ok, const std::string& what)
{
    return ok ? std::string() : what + "; ";
}

TEST_F(FileTest, OpenFailuresReportTheirCause)
{
    Put(dir / "plain", "x");
    ASSERT_TRUE(qv::CreateFolders(dir / "folder"));
    // Nothing is at the pipe's other end: opening it must not wait.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        FileMode mode;
        FileError cause;
    };
    const Case cases[] = {
        {"missing file", dir / "missing.qvl", FileMode::read, FileError::fileNotFound},
        {"missing folder", dir / "no/such/file", FileMode::create, FileError::fileNotFound},
        {"path below a regular file", dir / "plain/inside", FileMode::read, FileError::fileNotFound},
        {"empty path", "", FileMode::read, FileError::badPath},
        {"folder opened as a file", dir / "folder", FileMode::read, FileError::badPath},
        {"folder opened for writing", dir / "folder", FileMode::create, FileError::badPath},
        {"name too long", dir / std::string(300, 'n'), FileMode::create, FileError::badPath},
        {"pipe opened for reading", dir / "pipe", FileMode::read, FileError::badPath},
        {"pipe opened for writing", dir / "pipe", FileMode::write, FileError::badPath},
        {"device opened for reading", "/dev/zero", FileMode::read, FileError::badPath},
        {"device opened for writing", "/dev/null", FileMode::write, FileError::badPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        File file;
        FileError cause = FileError::none;
        EXPECT_FALSE(file.Open(c.path, c.mode, &cause));
        EXPECT_EQ(cause, c.cause) << qv::FileErrorName(cause);
        EXPECT_FALSE(file.IsOpen());
    }
    std::vector<std::uint8_t> bytes = Data("stale");
    FileError cause = FileError::none;
    EXPECT_FALSE(qv::ReadWholeFile(dir / "missing.qvl", bytes, 1 << 30, &cause));
    EXPECT_EQ(cause, FileError::fileNotFound);
    EXPECT_TRUE(bytes.empty());
}

// A file the kernel refuses to anyone, the superuser included.
TEST_F(FileTest, WritingAReadOnlySystemFileIsAccessDenied)
{
    const std::string path = "/proc/sys/kernel/osrelease";
    if (!qv::GetFileStatus(path))
        GTEST_SKIP() << path << " is not available";
    File file;
    FileError cause = FileError::none;
    EXPECT_FALSE(file.Open(path, FileMode::write, &cause));
    EXPECT_EQ(cause, FileError::accessDenied) << qv::FileErrorName(cause);
}

TEST_F(FileTest, ReadingPastTheEndIsEndOfFile)
{
    Put(dir / "four", "abcd");
    File file;
    ASSERT_TRUE(file.Open(dir / "four", FileMode::read));
    EXPECT_EQ(file.Length(), 4);
    char buffer[8] = {};
    FileError cause = FileError::none;
    EXPECT_TRUE(file.Read(buffer, 3, &cause));
    EXPECT_EQ(cause, FileError::none);
    EXPECT_FALSE(file.Read(buffer, 2, &cause));
    EXPECT_EQ(cause, FileError::endOfFile);
    EXPECT_EQ(file.ReadSome(buffer, 8, &cause), 0u);
    EXPECT_EQ(cause, FileError::none);

    ASSERT_TRUE(file.Seek(100));
    EXPECT_FALSE(file.Read(buffer, 1, &cause));
    EXPECT_EQ(cause, FileError::endOfFile);

    ASSERT_TRUE(file.Seek(1));
    EXPECT_EQ(file.ReadSome(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "bcd");
}

TEST_F(FileTest, ModesOpenOnlyWhatTheyShould)
{
    File file;
    FileError cause = FileError::none;
    EXPECT_FALSE(file.Open(dir / "absent", FileMode::write, &cause));
    EXPECT_EQ(cause, FileError::fileNotFound);

    ASSERT_TRUE(file.Open(dir / "made", FileMode::create));
    ASSERT_TRUE(file.Write("0123456789", 10));
    file.Close();
    ASSERT_TRUE(file.Open(dir / "made", FileMode::readWrite));
    ASSERT_TRUE(file.Seek(2));
    ASSERT_TRUE(file.Write("xy", 2));
    EXPECT_EQ(file.Position(), 4);
    File moved(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
    moved.Close();
    EXPECT_EQ(Get(dir / "made"), "01xy456789");

    // Writing to a file opened for reading fails and says so.
    ASSERT_TRUE(file.Open(dir / "made", FileMode::read));
    EXPECT_FALSE(file.Write("z", 1, &cause));
    EXPECT_NE(cause, FileError::none);
}

TEST_F(FileTest, ReadWholeFileReadsFilesThatReportNoSize)
{
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile("/proc/self/status", bytes, 1 << 30));
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Pid:"), std::string::npos);

    Put(dir / "empty", "");
    EXPECT_EQ(Get(dir / "empty"), "");

    std::string big(200000, 'q');
    big[123456] = 'Z';
    Put(dir / "big", big);
    EXPECT_EQ(Get(dir / "big"), big);
}

// A file is read whole only when it holds no more than its reader's limit:
// a larger one is refused at once, before its bytes are asked for; one that
// reports no size is read up to the limit and refused beyond it.
TEST_F(FileTest, ReadWholeFileRefusesFilesBeyondItsLimit)
{
    Put(dir / "ten", "0123456789");
    std::vector<std::uint8_t> bytes;
    FileError cause = FileError::none;
    EXPECT_TRUE(qv::ReadWholeFile(dir / "ten", bytes, 10, &cause));
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_FALSE(qv::ReadWholeFile(dir / "ten", bytes, 9, &cause));
    EXPECT_EQ(cause, FileError::tooLarge);
    EXPECT_TRUE(bytes.empty());

    std::vector<std::uint8_t> status;
    ASSERT_TRUE(qv::ReadWholeFile("/proc/self/status", status, 1 << 20));
    ASSERT_GT(status.size(), 100u);
    EXPECT_FALSE(qv::ReadWholeFile("/proc/self/status", bytes, 100, &cause));
    EXPECT_EQ(cause, FileError::tooLarge);
}

TEST_F(FileTest, AtomicWriteReplacesKeepingModeAndLinks)
{
    std::string plan = dir / "plan.qvl";
    Put(plan, "first version");
    ASSERT_EQ(::chmod(plan.c_str(), 0600), 0);
    Put(plan, "second");
    EXPECT_EQ(Get(plan), "second");
    struct stat st {};
    ASSERT_EQ(::stat(plan.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // Writing through a link updates the file it points to; the link stays.
    std::string link = dir / "link.qvl";
    std::filesystem::create_symlink(plan, link);
    Put(link, "third");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Get(plan), "third");
    EXPECT_EQ(LeftoverTemporaries(dir.Path()), 0);

    FileError cause = FileError::none;
    EXPECT_FALSE(qv::WriteFileAtomically(dir / "no/such/plan.qvl", "x", 1, &cause));
    EXPECT_EQ(cause, FileError::fileNotFound);
    EXPECT_FALSE(qv::WriteFileAtomically(dir.Path() + "/", "x", 1, &cause));
    EXPECT_EQ(cause, FileError::badPath);
}

// A write that fails half way (here: the file-size limit, which holds for the
// superuser too) leaves the previous file as it was and no temporary behind.
TEST_F(FileTest, FailedAtomicWriteKeepsTheOldFile)
{
    std::string plan = dir / "plan.qvl";
    Put(plan, "the old drawing");

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    std::vector<std::uint8_t> big(100000, 0x55);
    FileError cause = FileError::none;
    bool ok = qv::WriteFileAtomically(plan, big.data(), big.size(), &cause);

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(cause, FileError::diskFull) << qv::FileErrorName(cause);
    EXPECT_EQ(Get(plan), "the old drawing");
    EXPECT_EQ(LeftoverTemporaries(dir.Path()), 0);
}

// A save that is interrupted, however often and wherever (killed in the
// middle), leaves the file complete, old or new, and whatever temporary it
// left is removed by the next save in that folder.
TEST_F(FileTest, KilledSavesLeaveNoTemporaryBehind)
{
    const std::string plan = dir / "plan.qvl";
    Put(plan, "first");
    constexpr std::size_t kSize = 2 << 20;
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
        qv::SetUnnamedTemporaryFilesForTests(unnamed);
        std::mt19937 random(7);
        for (int round = 0; round < 12; ++round) {
            KillWhileSaving(plan, kSize, random, 20000);
            const std::string now = Get(plan);
            if (now != "first") {
                ASSERT_EQ(now.size(), kSize);
                EXPECT_EQ(now.find_first_not_of(now[0]), std::string::npos) << "a mixed file";
            }
        }
        Put(plan, "first");
        EXPECT_EQ(LeftoverTemporaries(dir.Path()), 0);
    }
}

// Only what interrupted saves of this user left goes: files of the
// program's naming that nobody holds locked.
TEST_F(FileTest, OnlyStaleTemporariesOfTheUserAreRemoved)
{
    Put(dir / ".qvtmp-aaaaaa", "stale");
    Put(dir / ".qvtmp-bbbbbb", "being written");
    const int held = ::open((dir / ".qvtmp-bbbbbb").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Put(dir / ".qvtmp-toolong", "not our naming");
    Put(dir / "x.qvtmp-cccccc", "not our naming");
    ASSERT_TRUE(qv::CreateFolders(dir / ".qvtmp-folder"));
    Put(dir / ".qvtmp-dddddd", "another user's");
    if (RunningAsRoot()) {
        ASSERT_EQ(::chown((dir / ".qvtmp-dddddd").c_str(), kNobody, kNobody), 0);
    }

    Put(dir / "plan.qvl", "saved");
    EXPECT_FALSE(qv::GetFileStatus(dir / ".qvtmp-aaaaaa"));
    EXPECT_TRUE(qv::GetFileStatus(dir / ".qvtmp-bbbbbb"));
    EXPECT_TRUE(qv::GetFileStatus(dir / ".qvtmp-toolong"));
    EXPECT_TRUE(qv::GetFileStatus(dir / "x.qvtmp-cccccc"));
    EXPECT_TRUE(qv::GetFileStatus(dir / ".qvtmp-folder"));
    EXPECT_EQ(qv::GetFileStatus(dir / ".qvtmp-dddddd"), RunningAsRoot());
    ::close(held);
}

// A writable folder does not make a file writable: the file's own bits
// for the user's class decide (the superuser: any write bit). A replaced
// file keeps its owner and group where the user may set them, and its
// permission bits always.
TEST_F(FileTest, SaveRespectsTheFilesOwnPermissions)
{
    const std::string mine = dir / "mine.qvl";
    Put(mine, "read only");
    ASSERT_EQ(::chmod(mine.c_str(), 0444), 0);
    FileError cause = FileError::none;
    EXPECT_FALSE(qv::WriteFileAtomically(mine, "new", 3, &cause));
    EXPECT_EQ(cause, FileError::accessDenied) << qv::FileErrorName(cause);
    EXPECT_EQ(Get(mine), "read only");

    if (!RunningAsRoot())
        return;
    // The superuser keeps another user's file that user's.
    const std::string theirs = dir / "theirs.qvl";
    PutOwned(theirs, "theirs", kNobody, 0640);
    ASSERT_TRUE(qv::WriteFileAtomically(theirs, "replaced", 8));
    struct stat st {};
    ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Get(theirs), "replaced");

    // An ordinary user in a folder all may write: another user's 0644 file
    // is not replaced; a 0666 one is, the user's now, its bits kept.
    const std::string shared = OpenFolder(dir, "shared", 0777, 0);
    PutOwned(shared + "/locked.qvl", "root's", 0, 0644);
    PutOwned(shared + "/open.qvl", "root's", 0, 0666);
    const std::string report = AsOrdinaryUser([&] {
        FileError why = FileError::none;
        std::string r = Check(!qv::WriteFileAtomically(shared + "/locked.qvl", "x", 1, &why), "locked replaced");
        r += Check(why == FileError::accessDenied, "locked not access denied");
        r += Check(qv::WriteFileAtomically(shared + "/open.qvl", "mine", 4), "open not saved");
        return r;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(Get(shared + "/locked.qvl"), "root's");
    ASSERT_EQ(::stat((shared + "/locked.qvl").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(Get(shared + "/open.qvl"), "mine");
    ASSERT_EQ(::stat((shared + "/open.qvl").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

// Through a link the file it points to is saved, also when it does not
// exist yet; a chain of more than 40 links, or a loop, is refused.
TEST_F(FileTest, SaveThroughLinksReachesTheFileTheyPointTo)
{
    ASSERT_TRUE(qv::CreateFolders(dir / "links"));
    ASSERT_TRUE(qv::CreateFolders(dir / "real"));
    // A dangling link, relative to its own folder.
    std::filesystem::create_symlink("../real/plan.qvl", dir / "links/plan.qvl");
    ASSERT_TRUE(qv::WriteFileAtomically(dir / "links/plan.qvl", "through", 7));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "links/plan.qvl"));
    EXPECT_EQ(Get(dir / "real/plan.qvl"), "through");

    // Chains: link 0 points at the file, link k at link k - 1.
    auto chain = [&](const std::string& name, int links) {
        std::string previous = "end-" + name;
        for (int k = 0; k < links; ++k) {
            const std::string link = name + std::to_string(k);
            std::filesystem::create_symlink(previous, dir / link);
            previous = link;
        }
        return dir / previous;
    };
    EXPECT_TRUE(qv::WriteFileAtomically(chain("forty", 40), "far", 3));
    EXPECT_EQ(Get(dir / "end-forty"), "far");
    FileError cause = FileError::none;
    EXPECT_FALSE(qv::WriteFileAtomically(chain("long", 41), "too far", 7, &cause));
    EXPECT_EQ(cause, FileError::linkLoop) << qv::FileErrorName(cause);
    EXPECT_FALSE(qv::GetFileStatus(dir / "end-long"));

    std::filesystem::create_symlink("b", dir / "a");
    std::filesystem::create_symlink("a", dir / "b");
    EXPECT_FALSE(qv::WriteFileAtomically(dir / "a", "loop", 4, &cause));
    EXPECT_EQ(cause, FileError::linkLoop);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "a"));
    EXPECT_EQ(LeftoverTemporaries(dir.Path()), 0);
}

// A writable file in a folder where nothing can be made is saved in place,
// its old content kept in the cache folder until the new one is on disk; a
// new file there cannot be made. When the write in place fails the copy
// stays and the message names it.
TEST_F(FileTest, WritableFileInALockedFolderIsSavedInPlace)
{
    const std::string cache = OpenFolder(dir, "cache", 0777, 0);
    const std::string locked = OpenFolder(dir, "locked", 0755, kNobody);
    const std::string plan = locked + "/plan.qvl";
    PutOwned(plan, "the old drawing, longer than the new", kNobody, 0644);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    struct stat before {};
    ASSERT_EQ(::stat(plan.c_str(), &before), 0);

    std::string kept;
    const std::string report = AsOrdinaryUser([&] {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        FileError why = FileError::none;
        std::string r = Check(qv::WriteFileAtomically(plan, "new", 3, &why), "not saved in place");
        // A record over the start keeps the rest of the file.
        r += Check(qv::WriteFileHeadAtomically(plan, "N", 1, &why), "head not saved in place");
        r += Check(!qv::WriteFileAtomically(locked + "/other.qvl", "x", 1, &why), "new file made");
        r += Check(why == FileError::accessDenied, "new file not access denied");
        // The file-size limit makes the write fail: the copy stays.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const std::string big(100000, 'b');
        std::string copy;
        r += Check(!qv::WriteFileAtomically(plan, big.data(), big.size(), &why, &copy), "big saved");
        r += Check(why == FileError::diskFull, "not disk full");
        r += Check(!copy.empty(), "no copy named");
        if (r.empty())
            return "kept:" + copy;
        return r;
    });
    ASSERT_EQ(report.rfind("kept:", 0), 0u) << report;
    kept = report.substr(5);
    struct stat after {};
    ASSERT_EQ(::stat(plan.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, written in place
    EXPECT_EQ(Get(plan).substr(0, 3), "New");
    EXPECT_EQ(Get(kept), "New");  // the copy made before the failed save
    EXPECT_EQ(kept.rfind(cache + "/", 0), 0u) << kept;
    EXPECT_FALSE(qv::GetFileStatus(locked + "/other.qvl"));
    int copies = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache))
        copies += entry.is_regular_file();
    EXPECT_EQ(copies, 1);  // the successful save removed its copy
    const std::string message = qv::FailedWriteMessage("X", FileError::diskFull, kept);
    EXPECT_NE(message.find(qv::Cp932FromFileSystemPath(kept)), std::string::npos);
    ::chmod(locked.c_str(), 0755);
}

// Saves in place killed wherever they are, again and again: the cache
// folder holds at most one copy of the file, that copy is always whole (a
// copy cut short keeps a temporary name, removed by the next save), and a
// file left partly new always has it. The next save that succeeds removes
// the copy.
TEST_F(FileTest, KilledSavesInPlaceKeepOneWholeCopyAtMost)
{
    const std::string cache = OpenFolder(dir, "cache", 0777, 0);
    const std::string locked = OpenFolder(dir, "locked", 0755, kNobody);
    const std::string plan = locked + "/plan.qvl";
    PutOwned(plan, "first", kNobody, 0644);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    constexpr std::size_t kSize = 1 << 20;
    const auto whole = [](const std::string& text) {
        return text == "first" || text == "last" ||
               (text.size() == kSize && text.find_first_not_of(text[0]) == std::string::npos);
    };
    const auto read = [](const std::string& path) {
        std::vector<std::uint8_t> bytes;
        qv::ReadWholeFile(path, bytes, 1 << 30);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string report = AsOrdinaryUser([&] {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        const std::string copy = qv::KeptCopyPath(plan);
        if (copy.rfind(cache + "/", 0) != 0)
            return "the copy's place: " + copy;
        const std::string folder = copy.substr(0, copy.rfind('/'));
        std::string r;
        for (bool unnamed : {true, false}) {
            qv::SetUnnamedTemporaryFilesForTests(unnamed);
            std::mt19937 random(11);
            for (int round = 0; round < 12; ++round) {
                KillWhileSaving(plan, kSize, random, 30000);
                int copies = 0;
                std::error_code error;
                for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                    const std::string name = entry.path().filename().string();
                    if (name.rfind(".qvtmp-", 0) == 0)
                        continue;
                    ++copies;
                    if (entry.path().string() != copy)
                        r += "a copy of another name: " + name + "; ";
                }
                if (copies > 1)
                    r += "copies piled up; ";
                const bool kept = !qv::KeptCopyOf(plan).empty();
                if (kept && !whole(read(copy)))
                    r += "a kept copy cut short; ";
                if (!whole(read(plan)) && !kept)
                    r += "a partly new file without its copy; ";
            }
            // The file is whole again: the copy goes, with what copies cut
            // short left.
            if (!qv::WriteFileAtomically(plan, "last", 4))
                r += "the last save failed; ";
            if (!qv::KeptCopyOf(plan).empty())
                r += "the copy stayed after a save that succeeded; ";
            if (LeftoverTemporaries(folder) != 0)
                r += "temporaries left; ";
        }
        return r;
    });
    EXPECT_EQ(report, "");
    ::chmod(locked.c_str(), 0755);
}

TEST_F(FileTest, CreateFoldersMakesEveryLevel)
{
    std::string deep = dir / "a/b/c";
    EXPECT_TRUE(qv::CreateFolders(deep));
    EXPECT_TRUE(qv::CreateFolders(deep + "/"));  // already there
    qv::FileStatus st;
    ASSERT_TRUE(qv::GetFileStatus(deep, &st));
    EXPECT_TRUE(st.isDirectory);

    Put(dir / "file", "x");
    FileError cause = FileError::none;
    EXPECT_FALSE(qv::CreateFolders(dir / "file/sub", &cause));
    EXPECT_EQ(cause, FileError::fileNotFound);
    EXPECT_FALSE(qv::CreateFolders(dir / "file", &cause));
    EXPECT_EQ(cause, FileError::badPath);

    EXPECT_FALSE(qv::GetFileStatus(dir / "none", &st));
    EXPECT_FALSE(st.exists);
    ASSERT_TRUE(qv::GetFileStatus(dir / "file", &st));
    EXPECT_EQ(st.size, 1);
    EXPECT_FALSE(st.isDirectory);
}

}  // namespace

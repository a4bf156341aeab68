#include "platform/file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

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
    EXPECT_TRUE(qv::ReadWholeFile(path, bytes));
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

class FileTest : public ::testing::Test {
protected:
    TempFolder dir;
};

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
    EXPECT_FALSE(qv::ReadWholeFile(dir / "missing.qvl", bytes, &cause));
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

TEST_F(FileTest, ReadOnlyFolderIsAccessDenied)
{
    if (RunningAsRoot())
        GTEST_SKIP() << "permission bits do not stop the superuser";
    std::string folder = dir / "locked";
    ASSERT_TRUE(qv::CreateFolders(folder));
    Put(folder + "/plan.qvl", "old");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    File file;
    FileError cause = FileError::none;
    EXPECT_FALSE(file.Open(folder + "/new.qvl", FileMode::create, &cause));
    EXPECT_EQ(cause, FileError::accessDenied);
    EXPECT_FALSE(qv::WriteFileAtomically(folder + "/plan.qvl", "new!", 4, &cause));
    EXPECT_EQ(cause, FileError::accessDenied);
    EXPECT_EQ(Get(folder + "/plan.qvl"), "old");
    ::chmod(folder.c_str(), 0755);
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
    ASSERT_TRUE(qv::ReadWholeFile("/proc/self/status", bytes));
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Pid:"), std::string::npos);

    Put(dir / "empty", "");
    EXPECT_EQ(Get(dir / "empty"), "");

    std::string big(200000, 'q');
    big[123456] = 'Z';
    Put(dir / "big", big);
    EXPECT_EQ(Get(dir / "big"), big);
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

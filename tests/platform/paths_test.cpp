/*
 * Derives the user's folders from made-up environments and converts paths between the UTF-8 of the
 * file system and the CP932 of the model. Tables pair each input with its exact result, and the
 * traced name tells which row failed. The folder tests go from derivation, which only computes
 * paths, to EnsureAppDataFolder, which creates what was derived. The last test joins both halves:
 * derived folders must come back unchanged from CP932.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "tests/platform/temp_folder.h"

namespace {

using qv::UserEnvironment;
using qv::UserFolders;

// Starts with a slash so that it can follow any home folder; with the root folder as home it is
// the whole path.
const std::string kParts = "/部品データ";

TEST(UserFolders, DerivedFromTheGivenEnvironment)
{
    struct Case {
        const char* what;
        // Brace order: XDG data folder, XDG configuration folder, HOME, home folder of the passwd
        // entry.
        UserEnvironment env;
        std::string appData;
        std::string parts;
        std::string config;
    };
    // The rows fix the order of choice. An absolute HOME wins over the passwd entry, as /home/hana
    // does over /home/other in the first row, and an XDG value counts only when absolute. Without
    // a home the data folder stands in for it, so /data/xdg also carries the parts folder and
    // becomes the configuration folder.
    const Case cases[] = {
        {"home only", {"", "", "/home/hana", "/home/other"},
         "/home/hana/.local/share/TEMBRO/Quorvel2", "/home/hana" + kParts, "/home/hana/.config"},
        {"XDG folders set", {"/data/xdg", "/conf/xdg", "/home/hana", ""},
         "/data/xdg/TEMBRO/Quorvel2", "/home/hana" + kParts, "/conf/xdg"},
        {"trailing slashes", {"/data/xdg/", "", "/home/hana//", ""},
         "/data/xdg/TEMBRO/Quorvel2", "/home/hana" + kParts, "/home/hana/.config"},
        {"relative XDG values are ignored", {"data", "conf", "/home/hana", ""},
         "/home/hana/.local/share/TEMBRO/Quorvel2", "/home/hana" + kParts, "/home/hana/.config"},
        {"no HOME: the passwd entry", {"", "", "", "/var/lib/hana"},
         "/var/lib/hana/.local/share/TEMBRO/Quorvel2", "/var/lib/hana" + kParts, "/var/lib/hana/.config"},
        {"relative HOME: the passwd entry", {"", "", "home", "/var/lib/hana"},
         "/var/lib/hana/.local/share/TEMBRO/Quorvel2", "/var/lib/hana" + kParts, "/var/lib/hana/.config"},
        {"home is the root folder", {"", "", "/", ""},
         "/.local/share/TEMBRO/Quorvel2", kParts, "/.config"},
        {"no home but a data folder", {"/data/xdg", "", "", ""},
         "/data/xdg/TEMBRO/Quorvel2", "/data/xdg" + kParts, "/data/xdg"},
        {"Japanese home folder", {"", "", "/home/花子", ""},
         "/home/花子/.local/share/TEMBRO/Quorvel2", "/home/花子" + kParts, "/home/花子/.config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserFolders folders;
        ASSERT_TRUE(qv::DeriveUserFolders(c.env, folders));
        EXPECT_EQ(folders.appData, c.appData);
        EXPECT_EQ(folders.parts, c.parts);
        EXPECT_EQ(folders.configHome, c.config);
    }
}

TEST(UserFolders, NoHomeAtAllIsReported)
{
    UserFolders folders;
    // Filled beforehand to show that a failed derivation clears what an earlier one left.
    folders.appData = "stale";
    EXPECT_FALSE(qv::DeriveUserFolders(UserEnvironment{}, folders));
    EXPECT_TRUE(folders.appData.empty());
    // Relative values count as absent, so these two still leave no folder to start from.
    EXPECT_FALSE(qv::DeriveUserFolders(UserEnvironment{"relative", "", "also/relative", ""}, folders));
    EXPECT_STREQ(qv::kNoHomeFolderMessage, "インストーラーより正しくインストールしてください！");
    EXPECT_EQ(qv::kNoHomeExitCode, 1);
}

TEST(UserFolders, TheRealEnvironmentGivesFolders)
{
    UserFolders folders;
    // Depends on the account running the tests, so no more than an absolute path can be expected
    // of the result.
    EXPECT_TRUE(qv::DeriveUserFolders(qv::ReadUserEnvironment(), folders));
    EXPECT_EQ(folders.appData.front(), '/');
}

TEST(UserFolders, StartUpCreatesTheApplicationDataFolder)
{
    TempFolder dir;
    UserFolders folders;
    // With the fresh folder as HOME, the data folder lies four levels down
    // (.local/share/TEMBRO/Quorvel2), so its parents have to be created too.
    ASSERT_TRUE(qv::DeriveUserFolders(UserEnvironment{"", "", dir.Path(), ""}, folders));
    EXPECT_FALSE(qv::GetFileStatus(folders.appData));
    EXPECT_TRUE(qv::EnsureAppDataFolder(folders));
    qv::FileStatus st;
    ASSERT_TRUE(qv::GetFileStatus(folders.appData, &st));
    EXPECT_TRUE(st.isDirectory);
    EXPECT_TRUE(qv::EnsureAppDataFolder(folders));  // already there

    // A data folder that cannot exist (below a regular file) is a failure.
    ASSERT_TRUE(qv::WriteFileAtomically(dir / "file", "x", 1));
    // HOME is still usable here, but the XDG value takes precedence for appData, which therefore
    // lands below the regular file.
    ASSERT_TRUE(qv::DeriveUserFolders(UserEnvironment{dir / "file", "", dir.Path(), ""}, folders));
    qv::FileError cause = qv::FileError::none;
    EXPECT_FALSE(qv::EnsureAppDataFolder(folders, &cause));
    EXPECT_NE(cause, qv::FileError::none);
    // Folders that were never derived have an empty appData, which is refused as well.
    EXPECT_FALSE(qv::EnsureAppDataFolder(UserFolders{}, &cause));
}

TEST(PathConversion, ModelPathsToTheFileSystem)
{
    struct Case {
        const char* what;
        std::string cp932;
        std::string fileSystem;
        int errors;
    };
    // In CP932 the byte 0x5C is the backslash and also the second byte of 表 (0x95 0x5C) and ソ
    // (0x83 0x5C). The conversion has to step by character: in the fourth row the backslashes
    // become slashes while ソ stays whole.
    const Case cases[] = {
        {"ASCII", "/tmp/plan.qvl", "/tmp/plan.qvl", 0},
        // 部品データ (0x95 0x94 0x95 0x69 0x83 0x66 0x81 0x5B 0x83 0x5E)
        {"parts folder", "/home/u/部品データ"_cp932, "/home/u" + kParts, 0},
        // 表.dxf and ソ.pko: trail bytes 0x5C are not separators
        {"trail byte 0x5C", "/p/表.dxf"_cp932, "/p/表.dxf", 0},
        {"backslash separators", "\\home\\u\\ソ\\a.pko"_cp932, "/home/u/ソ/a.pko", 0},
        {"settings file appended with a backslash", "/data/TEMBRO/Quorvel2\\quorvel.pr2",
         "/data/TEMBRO/Quorvel2/quorvel.pr2", 0},
        {"half-width katakana", "/p/ｱ.qvl"_cp932, "/p/ｱ.qvl", 0},
        {"damaged byte", "/p/\x80.qvl", "/p/\uFFFD.qvl", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a value no row expects, so a count left unset shows up even where 0 is right.
        int errors = -1;
        EXPECT_EQ(qv::FileSystemPathFromCp932(c.cp932, &errors), c.fileSystem);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST(PathConversion, FileSystemPathsToTheModel)
{
    struct Case {
        const char* what;
        std::string fileSystem;
        std::string cp932;
        int errors;
    };
    const Case cases[] = {
        {"parts folder", "/home/u" + kParts, "/home/u/部品データ"_cp932, 0},
        {"trail byte 0x5C", "/p/表/ソ.dxf", "/p/表/ソ.dxf"_cp932, 0},
        {"character CP932 lacks", "/p/€.qvl", "/p/?.qvl", 1},
        {"emoji", "/p/😀.qvl", "/p/?.qvl", 1},
        // CP932 would write the yen sign as a backslash: another path.
        {"yen sign", "/p/¥100.qvl", "/p/?100.qvl", 1},
        {"minus sign stand-in", "/p/a\u2212b", "/p/a?b", 1},
        {"bytes that are not UTF-8", "/p/\xFF\xFE.qvl", "/p/??.qvl", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int errors = -1;
        EXPECT_EQ(qv::Cp932FromFileSystemPath(c.fileSystem, &errors), c.cp932);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST(PathConversion, DerivedFoldersSurviveTheModelAndBack)
{
    UserFolders folders;
    ASSERT_TRUE(qv::DeriveUserFolders(UserEnvironment{"", "", "/home/花子", ""}, folders));
    // The error count is checked both ways, since a replaced character would make the model name a
    // different folder.
    for (const std::string& path : {folders.appData, folders.parts}) {
        int errors = -1;
        std::string model = qv::Cp932FromFileSystemPath(path, &errors);
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(qv::FileSystemPathFromCp932(model, &errors), path);
        EXPECT_EQ(errors, 0);
    }
}

}  // namespace

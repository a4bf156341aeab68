/*
 * Exercises the list of recent files in memory, then the profile that stores this list and other
 * values in an ini file. The list tests pin down its order, its limit and its treatment of
 * repeated, relative and empty names. The profile tests each get a fresh configuration folder and
 * show persistence by reading through a second Profile, made on the same folder or on a copy of
 * the file. Writes report failure by their return value, so the tests check it on each one.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/file.h"
#include "platform/recent_files.h"
#include "tests/platform/temp_folder.h"

namespace {

using qv::Profile;
using qv::RecentFileList;

std::vector<std::string> Files(const RecentFileList& list)
{
    return list.Files();
}

TEST(RecentFiles, MostRecentFirstWithoutRepeats)
{
    RecentFileList list;
    EXPECT_EQ(list.Capacity(), 4u);
    // Five names against a capacity of four: /d/a.qvl, the first one added, drops off the end.
    for (const char* name : {"/d/a.qvl", "/d/b.qvl", "/d/c.qvl", "/d/d.qvl", "/d/e.qvl"})
        list.Add(name);
    EXPECT_EQ(Files(list), (std::vector<std::string>{"/d/e.qvl", "/d/d.qvl", "/d/c.qvl", "/d/b.qvl"}));

    list.Add("/d/c.qvl");  // opened again: moves to the front
    EXPECT_EQ(Files(list), (std::vector<std::string>{"/d/c.qvl", "/d/e.qvl", "/d/d.qvl", "/d/b.qvl"}));
    // Paths are stored in normalised form, so this one becomes /d/b.qvl and matches the entry
    // already there.
    list.Add("/d/x/../b.qvl");  // the same file written another way
    EXPECT_EQ(Files(list), (std::vector<std::string>{"/d/b.qvl", "/d/c.qvl", "/d/e.qvl", "/d/d.qvl"}));

    list.Remove(1);  // opening it failed
    EXPECT_EQ(Files(list), (std::vector<std::string>{"/d/b.qvl", "/d/e.qvl", "/d/d.qvl"}));
    // With three entries left, an index past the end is ignored by Remove and read as an empty
    // string by File. An empty name is not added.
    list.Remove(7);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.File(3), "");
    list.Add("");
    EXPECT_EQ(list.Count(), 3u);
}

TEST(RecentFiles, RelativePathsBecomeAbsolute)
{
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    RecentFileList list;
    list.Add("./plan.qvl");
    EXPECT_EQ(list.File(0), (std::filesystem::path(cwd) / "plan.qvl").lexically_normal().string());
    // Adding the stored absolute path again must find the entry made from the relative one.
    list.Add(list.File(0));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(RecentFiles, StoredEntriesAreCleanedOnLoad)
{
    RecentFileList list;
    // Assign keeps the given order, the first entry being the most recent. The empty entry and the
    // second /a go before the limit is applied, which then cuts /e; cutting to four first would
    // have left just /a and /b.
    list.Assign({"/a", "", "/b", "/a", "/c", "/d", "/e"});
    EXPECT_EQ(Files(list), (std::vector<std::string>{"/a", "/b", "/c", "/d"}));
}

class ProfileTest : public ::testing::Test {
protected:
    TempFolder dir;
};

TEST_F(ProfileTest, LivesBelowTheConfigurationFolderUnderTheProgramsKey)
{
    // Making a Profile and asking for its path writes nothing; the first stored value creates the
    // folder and the file.
    Profile profile(dir.Path());
    EXPECT_EQ(profile.FilePath(),
              dir.Path() + "/アプリケーション ウィザードで生成されたローカル アプリケーション/Quorvel2.ini");
    EXPECT_FALSE(qv::GetFileStatus(profile.FilePath()));  // nothing written yet
    ASSERT_TRUE(profile.WriteInt("Settings", "Grid", 3));
    EXPECT_TRUE(qv::GetFileStatus(profile.FilePath()));
}

TEST_F(ProfileTest, ValuesSurviveAReopen)
{
    // Most of these hold something an ini file could lose or misread: separators, a comment sign,
    // outer blanks, quotes, a line break. The empty text must also stay distinct from an absent
    // entry, which would read back as "missing".
    const std::vector<std::string> texts = {
        "",
        "plain",
        "間取り作成 ＣＡＤ",
        "a, b, c",
        "@at the start",
        "key=value; # not a comment",
        "  blanks kept  ",
        "back\\slash and \"quotes\"",
        "line\nbreak",
    };
    {
        // The scope ends before the file is copied, so all values must be on disk once the writing
        // Profile is gone.
        Profile profile(dir.Path());
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(profile.WriteString("Texts", "Entry" + std::to_string(i), texts[i]));
        ASSERT_TRUE(profile.WriteInt("Numbers", "Module", 910));
        ASSERT_TRUE(profile.WriteInt("Numbers", "Negative", -42));
        ASSERT_TRUE(profile.WriteString("Numbers", "Word", "many"));
        ASSERT_TRUE(profile.WriteString("部品", "フォルダ", "/home/u/部品データ"));
    }
    // Read from a copy in another folder, so that only the file on disk counts.
    std::string copy = dir / "copy";
    // copy_file creates no folders, so the one for the copied file has to exist first.
    std::filesystem::create_directories(copy + "/" + qv::kProfileKey);
    std::filesystem::copy_file(Profile(dir.Path()).FilePath(), Profile(copy).FilePath());
    Profile profile(copy);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(profile.GetString("Texts", "Entry" + std::to_string(i), "missing"), texts[i]) << i;
    EXPECT_EQ(profile.GetInt("Numbers", "Module", 0), 910);
    EXPECT_EQ(profile.GetInt("Numbers", "Negative", 0), -42);
    // A text that is not a number gives the caller's default, just as an absent entry does.
    EXPECT_EQ(profile.GetInt("Numbers", "Word", 7), 7);
    EXPECT_EQ(profile.GetInt("Numbers", "Absent", 7), 7);
    EXPECT_EQ(profile.GetString("Numbers", "Module"), "910");
    EXPECT_EQ(profile.GetString("Texts", "Absent", "fallback"), "fallback");
    EXPECT_EQ(profile.GetString("部品", "フォルダ"), "/home/u/部品データ");

    // Names match whatever their case, and keep their first spelling.
    EXPECT_EQ(profile.GetInt("NUMBERS", "module", 0), 910);
    ASSERT_TRUE(profile.WriteInt("numbers", "MODULE", 455));
    // The write under another spelling must change the existing entry, not add a second one beside
    // it.
    EXPECT_EQ(profile.GetInt("Numbers", "Module", 0), 455);

    ASSERT_TRUE(profile.RemoveEntry("Numbers", "Module"));
    // The default of -1 differs from both values stored before, 910 and 455, so either one
    // surviving would show.
    EXPECT_EQ(profile.GetInt("Numbers", "Module", -1), -1);
}

TEST_F(ProfileTest, RecentFilesSurviveAReopenMissingOnesIncluded)
{
    std::string existing = dir / "kept.qvl";
    // Only this file is created; the other names have no file behind them and must be kept in the
    // list all the same.
    ASSERT_TRUE(qv::WriteFileAtomically(existing, "x", 1));
    {
        Profile profile(dir.Path());
        EXPECT_TRUE(profile.LoadRecentFiles().Empty());
        RecentFileList list = profile.LoadRecentFiles();
        // The second 二.qvl moves its entry to the front, so the four different names just fill the
        // list: 二, gone, kept, one.
        for (const std::string& name : {dir / "one.qvl", dir / "二.qvl", existing, dir / "gone.qvl", dir / "二.qvl"})
            list.Add(name);
        ASSERT_TRUE(profile.SaveRecentFiles(list));
    }
    {
        Profile profile(dir.Path());
        RecentFileList list = profile.LoadRecentFiles();
        EXPECT_EQ(Files(list),
                  (std::vector<std::string>{dir / "二.qvl", dir / "gone.qvl", existing, dir / "one.qvl"}));
        // A shorter list replaces the longer one completely.
        list.Remove(3);
        // Going from the back keeps index 2 on kept.qvl; removing it first would shift one.qvl
        // into its place.
        list.Remove(2);
        ASSERT_TRUE(profile.SaveRecentFiles(list));
    }
    Profile profile(dir.Path());
    EXPECT_EQ(Files(profile.LoadRecentFiles()), (std::vector<std::string>{dir / "二.qvl", dir / "gone.qvl"}));
    // Looks at the stored entry itself: one left over from the longer list would give its path
    // here instead of the default.
    EXPECT_EQ(profile.GetString(qv::kRecentFileSection, "File3", "none"), "none");
}

TEST_F(ProfileTest, WritesThatCannotBeStoredFail)
{
    ASSERT_TRUE(qv::WriteFileAtomically(dir / "file", "x", 1));
    Profile blocked(dir / "file");  // its folder would have to be below a regular file
    EXPECT_FALSE(blocked.WriteString("Section", "Entry", "value"));
    // Even an empty list must report that it could not be stored.
    EXPECT_FALSE(blocked.SaveRecentFiles(RecentFileList()));

    Profile profile(dir.Path());
    // Slashes and backslashes are refused in section and entry names, and so is an empty section.
    // Reading under a refused name gives the default, like any absent entry.
    EXPECT_FALSE(profile.WriteString("Sec/tion", "Entry", "v"));
    EXPECT_FALSE(profile.WriteString("Section", "En\\try", "v"));
    EXPECT_FALSE(profile.WriteInt("", "Entry", 1));
    EXPECT_EQ(profile.GetString("Sec/tion", "Entry", "fallback"), "fallback");
}

}  // namespace

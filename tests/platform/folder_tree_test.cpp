/*
 * Builds small folder trees on disk, lists them with ListFolderTree and compares the result with
 * an expected text. Each test fills its own TempFolder, mostly with the .dxf filter of DxfFiles.
 * Outline flattens the returned FolderEntry tree, so one string comparison checks names, order,
 * nesting and cut marks together. Tests that list more than once reuse the same tree, so entries
 * kept from an earlier listing would show up as a mismatch.
 */
#include "platform/folder_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The parent folder must exist already: a stream that fails to open reports nothing here.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// The length is tested first because size() - 4 would wrap round for a shorter name and make
// substr throw. Case counts, so "a.DXF" is refused.
bool IsDxf(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == ".dxf"; }

qv::FolderTreeOptions DxfFiles()
{
    qv::FolderTreeOptions options;
    options.acceptFile = IsDxf;
    return options;
}

// The tree as "name/" for folders (their children indented) and "name" for
// files, one per line; a folder not listed whole ends with "[entries]" or
// "[depth]".
void Outline(const qv::FolderEntry& folder, const std::string& indent, std::string* out)
{
    // Children are taken as they come, without sorting, so the expected texts also fix the order
    // of the listing.
    for (const qv::FolderEntry& e : folder.children) {
        *out += indent + e.name + (e.isFolder ? "/" : "") + "\n";
        if (e.isFolder)
            Outline(e, indent + "  ", out);
    }
    if (folder.cut == qv::FolderCut::entries)
        *out += indent + "[entries]\n";
    if (folder.cut == qv::FolderCut::depth)
        *out += indent + "[depth]\n";
}
std::string Outline(const qv::FolderEntry& root)
{
    std::string out;
    Outline(root, "", &out);
    return out;
}

TEST(FolderTree, ListsFoldersAndTheFilesAskedForByNameWithoutHiddenOnesOrTheCurrentFolder)
{
    TempFolder t;
    fs::create_directories(t / "b/椅子");
    fs::create_directories(t / ".hidden");
    fs::create_directories(t / "c");
    Touch(t / "a.dxf");
    Touch(t / "b/x.dxf");
    Touch(t / "b/.y.dxf");
    Touch(t / "b/note.txt");
    Touch(t / "b/椅子/z.dxf");
    Touch(t / ".hidden/w.dxf");
    const std::string before = fs::current_path().string();

    qv::FolderEntry tree;
    ASSERT_TRUE(qv::ListFolderTree(t.Path() + "/b/../", DxfFiles(), &tree));
    EXPECT_EQ(tree.path, t.Path());
    EXPECT_EQ(tree.name, t.Path());
    EXPECT_EQ(Outline(tree), "a.dxf\nb/\n  x.dxf\n  椅子/\n    z.dxf\nc/\n");
    // Indices follow the outline above: b is the root's second child, 椅子 the second in b, z.dxf
    // the first in that.
    EXPECT_EQ(tree.children[1].children[1].children[0].path, t / "b/椅子/z.dxf");
    EXPECT_EQ(fs::current_path().string(), before);

    // Folders only.
    ASSERT_TRUE(qv::ListFolderTree(t.Path(), {}, &tree));
    EXPECT_EQ(Outline(tree), "b/\n  椅子/\nc/\n");
}

TEST(FolderTree, LinksAreFollowedButALoopEndsAndADanglingLinkIsLeftOut)
{
    TempFolder t;
    fs::create_directories(t / "real/deep");
    Touch(t / "real/x.dxf");
    fs::create_directory_symlink(t.Path(), t / "real/deep/up");  // back to the root
    fs::create_directory_symlink(t / "real", t / "alias");
    fs::create_symlink(t / "gone", t / "dangling.dxf");

    qv::FolderEntry tree;
    ASSERT_TRUE(qv::ListFolderTree(t.Path(), DxfFiles(), &tree));
    // The link "up" leads back to a folder already on the way down, so it is dropped. Being
    // reached twice is no loop in itself: alias and real are the same folder, and both are listed
    // in full.
    EXPECT_EQ(Outline(tree), "alias/\n  deep/\n  x.dxf\nreal/\n  deep/\n  x.dxf\n");
}

TEST(FolderTree, ALinkOutOfTheRootIsFollowedUnlessItLeadsToAFolderHoldingTheRoot)
{
    TempFolder t;
    fs::create_directories(t / "parts");
    fs::create_directories(t / "shared/chairs");
    Touch(t / "shared/chairs/c.dxf");
    fs::create_directory_symlink(t / "shared", t / "parts/shared");  // another library, followed
    fs::create_directory_symlink("/", t / "parts/everything");       // the whole file system
    fs::create_directory_symlink(t.Path(), t / "parts/above");      // the folder holding the root

    qv::FolderEntry tree;
    ASSERT_TRUE(qv::ListFolderTree(t / "parts", DxfFiles(), &tree));
    // "/" and the temporary folder are not met on the way down from parts, so comparing only with
    // folders already entered would not stop these two links.
    EXPECT_EQ(Outline(tree), "shared/\n  chairs/\n    c.dxf\n");
}

TEST(FolderTree, ARootThatIsNoReadableFolderHasNoEntriesAndDeepFoldersStopAtTheLimit)
{
    TempFolder t;
    Touch(t / "file.dxf");
    qv::FolderEntry tree;
    EXPECT_FALSE(qv::ListFolderTree(t / "missing", DxfFiles(), &tree));
    // A failed listing still names the root it was asked for, and leaves no children.
    EXPECT_EQ(tree.name, t / "missing");
    EXPECT_TRUE(tree.children.empty());
    EXPECT_FALSE(qv::ListFolderTree(t / "file.dxf", DxfFiles(), &tree));
    EXPECT_TRUE(tree.children.empty());
    EXPECT_FALSE(qv::ListFolderTree("", DxfFiles(), &tree));
    EXPECT_TRUE(tree.name.empty());

    fs::create_directories(t / "1/2/3");
    Touch(t / "1/2/3/deep.dxf");
    qv::FolderTreeOptions options = DxfFiles();
    options.maxDepth = 2;
    ASSERT_TRUE(qv::ListFolderTree(t.Path(), options, &tree));
    // The root is at depth 0, so folder 2 is at depth 2: it is listed, but its child 3 is not. The
    // limit ends that branch only, and file.dxf still follows.
    EXPECT_EQ(Outline(tree), "1/\n  2/\n    [depth]\nfile.dxf\n");
    // What sorts after the last entry is said to be left out, in every
    // folder on the way to it.
    options.maxDepth = 100;
    options.maxEntries = 2;
    ASSERT_TRUE(qv::ListFolderTree(t.Path(), options, &tree));
    // Folders count as entries and are counted on the way down, so 1 and 2 use up the limit before
    // file.dxf is reached. Folder 1 has no mark because it lost nothing of its own.
    EXPECT_EQ(Outline(tree), "1/\n  2/\n    [entries]\n[entries]\n");
    // A folder left with nothing that would be listed is whole.
    options.maxEntries = 4;
    ASSERT_TRUE(qv::ListFolderTree(t.Path(), options, &tree));
    EXPECT_EQ(Outline(tree), "1/\n  2/\n    3/\n      deep.dxf\n[entries]\n");
    Touch(t / "1/2/3/note.txt");
    fs::create_directories(t / "1/2/3/.hidden");
    options.maxEntries = 5;
    ASSERT_TRUE(qv::ListFolderTree(t.Path(), options, &tree));
    // Five entries fit exactly: 1, 2, 3, deep.dxf and file.dxf. The note and the hidden folder use
    // up none of the limit.
    EXPECT_EQ(Outline(tree), "1/\n  2/\n    3/\n      deep.dxf\nfile.dxf\n");
    // The deepest folder read is cut only when it holds what would be listed.
    qv::FolderTreeOptions foldersOnly;
    foldersOnly.maxDepth = 3;
    ASSERT_TRUE(qv::ListFolderTree(t.Path(), foldersOnly, &tree));
    EXPECT_EQ(Outline(tree), "1/\n  2/\n    3/\n");
}

}  // namespace

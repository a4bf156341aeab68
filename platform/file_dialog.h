// The open and save file dialogs. Titles and filter names are CP932; the path
// chosen is the file system's own bytes (UTF-8).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class MainWindow;
class Profile;

// Where the folder last used for a kind of file is kept: an entry of the
// program's profile (SetFileDialogFolders). An empty entry keeps nothing.
struct LastFolder {
    std::string section = "Folders";
    std::string entry;
};

struct FileFilter {
    std::string name;     // CP932, e.g. "ＤＸＦファイル (*.DXF)"
    std::string pattern;  // e.g. "*.dxf" or "*.bmp;*.dib"
};

struct FileDialogRequest {
    bool save = false;
    std::string title;              // CP932; empty for the toolkit's default
    std::vector<FileFilter> filters;
    std::string defaultExtension;   // without the dot, added to a typed name without one
    std::string initialName;        // CP932
    std::string folder;             // where the dialog starts (file system bytes)
    bool overwritePrompt = true;    // save: ask before replacing a file
    // A dialog given no folder starts in the folder last used for this kind
    // of file, and the folder of the file chosen is kept for it.
    LastFolder lastFolder;
};

// The profile that keeps the folders of LastFolder, and the folder a dialog
// starts in when it is given none and none is kept for its kind (the user's
// home folder; never the program's working folder). A kept folder that is
// no absolute path or no longer a folder counts as none. A null profile
// keeps nothing.
void SetFileDialogFolders(Profile* profile, const std::string& defaultFolder);
// The folder kept for a kind of file (file system bytes), as it is kept;
// empty when none is.
std::string RememberedFolder(const LastFolder& kind);

// Runs the dialog; true with `path` set when the user chose a file.
bool RunFileDialog(const FileDialogRequest& request, std::string& path, MainWindow* owner = nullptr);

// Tests answer the dialog instead of the user: the hook fills `path` and
// returns whether the dialog was confirmed. It gets the request with the
// folder the dialog would start in. Returns the previous hook.
using FileDialogHook = std::function<bool(const FileDialogRequest&, std::string& path)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The folder chooser: `title` CP932, opened on `folder` (file system bytes)
// with that folder selected; where `folder` is no folder, on the one last
// chosen for `lastFolder`, which keeps the folder chosen. True with `path`
// set to the absolute path of the folder chosen.
struct FolderDialogRequest {
    std::string title;
    std::string folder;
    LastFolder lastFolder;
};
bool RunFolderDialog(const FolderDialogRequest& request, std::string& path, MainWindow* owner = nullptr);

// Tests answer the folder chooser as FileDialogHook does the file dialog
// (the request with the folder it would open on).
using FolderDialogHook = std::function<bool(const FolderDialogRequest&, std::string& path)>;
FolderDialogHook SetFolderDialogHook(FolderDialogHook hook);

// Tests: while set (and no hook answers), the dialog really opens on its
// folder, hands the probe what it shows and closes again (RunFileDialog
// then gives false). Texts in CP932; a row's `fits` is false when a text of
// the size, type or date column is wider than its column.
struct FileDialogView {
    struct Row {
        std::array<std::string, 4> cells;  // name, size, type, date
        bool fits = true;
    };
    std::string folder;  // the folder it shows (file system bytes)
    std::vector<std::string> filters;
    std::vector<Row> rows;
    // Every label, button text, column title and tool tip it shows.
    std::vector<std::string> labels;
};
using FileDialogProbe = std::function<void(const FileDialogView&)>;
void SetFileDialogProbeForTests(FileDialogProbe probe);

}  // namespace qv

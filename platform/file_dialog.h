// The open and save file dialogs. Titles and filter names are CP932; the path
// chosen is the file system's own bytes (UTF-8).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class MainWindow;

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
};

// Runs the dialog; true with `path` set when the user chose a file.
bool RunFileDialog(const FileDialogRequest& request, std::string& path, MainWindow* owner = nullptr);

// Tests answer the dialog instead of the user: the hook fills `path` and
// returns whether the dialog was confirmed. Returns the previous hook.
using FileDialogHook = std::function<bool(const FileDialogRequest&, std::string& path)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The folder chooser: `title` CP932, opened on `folder` (file system bytes)
// with that folder selected when it exists. True with `path` set to the
// absolute path of the folder chosen.
struct FolderDialogRequest {
    std::string title;
    std::string folder;
};
bool RunFolderDialog(const FolderDialogRequest& request, std::string& path, MainWindow* owner = nullptr);

// Tests answer the folder chooser as FileDialogHook does the file dialog.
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
    std::vector<std::string> filters;
    std::vector<Row> rows;
};
using FileDialogProbe = std::function<void(const FileDialogView&)>;
void SetFileDialogProbeForTests(FileDialogProbe probe);

}  // namespace qv
